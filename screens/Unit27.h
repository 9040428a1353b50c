#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm27 final : public platform::Form {
public:
    TForm27();
    static const presentation::ScreenDescription<TForm27>& description();
};
