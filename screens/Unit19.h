#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm19 final : public platform::Form {
public:
    TForm19();
    static const presentation::ScreenDescription<TForm19>& description();
};
