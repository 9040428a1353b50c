#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm12 final : public platform::Form {
public:
    TForm12();
    static const presentation::ScreenDescription<TForm12>& description();
};
