#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm31 final : public platform::Form {
public:
    TForm31();
    static const presentation::ScreenDescription<TForm31>& description();
};
