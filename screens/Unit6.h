#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm6 final : public platform::Form {
public:
    TForm6();
    static const presentation::ScreenDescription<TForm6>& description();
};
