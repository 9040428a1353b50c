#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"

// The lecture theses: a document viewer with a column of eleven topic captions down its
// left side; a topic's page replaces the one in the view.
class TForm16 final : public platform::Form {
public:
    TForm16();
    static const presentation::ScreenDescription<TForm16>& description();

    void FormCreate();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Label7Click();
    void Label8Click();
    void Label9Click();
    void Label10Click();
    void Label11Click();
    void Label1MouseMove();
    void Label2MouseMove();
    void Label3MouseMove();
    void Label4MouseMove();
    void Label5MouseMove();
    void Label6MouseMove();
    void Label7MouseMove();
    void Label8MouseMove();
    void Label9MouseMove();
    void Label10MouseMove();
    void Label11MouseMove();
    void Image13Click();
    void Image13MouseMove();

private:
    void showTopic(std::string_view literal);
    void handCursor(const char* control);
};
