#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm13 final : public platform::Form {
public:
    TForm13();
    static const presentation::ScreenDescription<TForm13>& description();
};
