#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm16 final : public platform::Form {
public:
    TForm16();
    static const presentation::ScreenDescription<TForm16>& description();
};
