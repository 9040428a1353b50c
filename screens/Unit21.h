#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm21 final : public platform::Form {
public:
    TForm21();
    static const presentation::ScreenDescription<TForm21>& description();
};
