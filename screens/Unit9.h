#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm9 final : public platform::Form {
public:
    TForm9();
    static const presentation::ScreenDescription<TForm9>& description();
};
