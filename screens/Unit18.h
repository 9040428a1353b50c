#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm18 final : public platform::Form {
public:
    TForm18();
    static const presentation::ScreenDescription<TForm18>& description();
};
