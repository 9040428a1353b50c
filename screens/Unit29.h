#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm29 final : public platform::Form {
public:
    TForm29();
    static const presentation::ScreenDescription<TForm29>& description();
};
