#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm20 final : public platform::Form {
public:
    TForm20();
    static const presentation::ScreenDescription<TForm20>& description();
};
