#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm23 final : public platform::Form {
public:
    TForm23();
    static const presentation::ScreenDescription<TForm23>& description();
};
