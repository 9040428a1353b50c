#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"

// The main menu: the sections of the textbook as captions on plates in three columns and
// a bottom row, and a menu bar with the author page and the way out.
class TForm2 final : public platform::Form {
public:
    TForm2();
    static const presentation::ScreenDescription<TForm2>& description();

    void FormCreate();
    void Label3Click();
    void Label30Click();
    void Label28Click();
    void Label2Click();
    void Label15Click();
    void Label16Click();
    void Label17Click();
    void Label10Click();
    void Label13Click();
    void Label14Click();
    void Label18Click();
    void Label19Click();
    void Label20Click();
    void Label21Click();
    void Label22Click();
    void Label23Click();
    void Label26Click();
    void Label27Click();
    void Label5Click();
    void Label4Click();
    void Label6Click();
    void Label7Click();
    void Label9Click();
    void Label29Click();
    void N2Click();
    void N3Click();
};
