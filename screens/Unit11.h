#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"

// Who wrote the textbook: a portrait, a paragraph and an exit caption that turns blue, and
// becomes clickable, once the pointer has been on it.
class TForm11 final : public platform::Form {
public:
    TForm11();
    static const presentation::ScreenDescription<TForm11>& description();

    void FormCreate();
    void Image1MouseMove();
    void Label15MouseMove();
    void Label14Click();
};
