#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"

// The splash screen and the program's main window: a card with a progress bar that hands
// over to the main menu after a hundred ticks, and keeps bringing the main menu back.
class TForm1 final : public platform::Form {
public:
    TForm1();
    static const presentation::ScreenDescription<TForm1>& description();

    void Timer1Timer();

private:
    void restWhileMenuShown();
    bool m_menuWatched = false;
};
