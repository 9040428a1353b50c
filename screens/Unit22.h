#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm22 final : public platform::Form {
public:
    TForm22();
    static const presentation::ScreenDescription<TForm22>& description();
};
