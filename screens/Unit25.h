#pragma once

#include "Form.h"
#include "ScreenDescription.h"

class TForm25 final : public platform::Form {
public:
    TForm25();
    static const presentation::ScreenDescription<TForm25>& description();
};
