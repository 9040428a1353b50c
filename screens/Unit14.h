#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm14 final : public platform::Form {
public:
    TForm14();
    static const presentation::ScreenDescription<TForm14>& description();
};
