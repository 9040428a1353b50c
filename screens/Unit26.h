#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm26 final : public platform::Form {
public:
    TForm26();
    static const presentation::ScreenDescription<TForm26>& description();
};
