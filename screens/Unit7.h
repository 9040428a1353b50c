#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm7 final : public platform::Form {
public:
    TForm7();
    static const presentation::ScreenDescription<TForm7>& description();
};
