#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm28 final : public platform::Form {
public:
    TForm28();
    static const presentation::ScreenDescription<TForm28>& description();
};
