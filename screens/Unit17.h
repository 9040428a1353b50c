#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm17 final : public platform::Form {
public:
    TForm17();
    static const presentation::ScreenDescription<TForm17>& description();
};
