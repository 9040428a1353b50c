#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm11 final : public platform::Form {
public:
    TForm11();
    static const presentation::ScreenDescription<TForm11>& description();
};
