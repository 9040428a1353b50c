#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm30 final : public platform::Form {
public:
    TForm30();
    static const presentation::ScreenDescription<TForm30>& description();
};
