#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm24 final : public platform::Form {
public:
    TForm24();
    static const presentation::ScreenDescription<TForm24>& description();
};
