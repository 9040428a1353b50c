#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm15 final : public platform::Form {
public:
    TForm15();
    static const presentation::ScreenDescription<TForm15>& description();
};
