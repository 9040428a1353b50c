#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm10 final : public platform::Form {
public:
    TForm10();
    static const presentation::ScreenDescription<TForm10>& description();
};
