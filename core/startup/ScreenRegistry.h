#pragma once

#include "core/startup/ScreenList.h"

#include <QString>
#include <functional>
#include <vector>

namespace platform {
class Form;
}

#define TEXTBOOK_DECLARE_SCREEN(n) class TForm##n;
TEXTBOOK_SCREENS(TEXTBOOK_DECLARE_SCREEN)
#undef TEXTBOOK_DECLARE_SCREEN

// Every screen of the textbook (ScreenList.h), created once at start-up in that order and
// kept for the life of the process. Handlers reach the screens they show and hide through it.
struct ScreenRegistry {
#define TEXTBOOK_SCREEN_MEMBER(n) TForm##n* Form##n = nullptr;
    TEXTBOOK_SCREENS(TEXTBOOK_SCREEN_MEMBER)
#undef TEXTBOOK_SCREEN_MEMBER

    // In creation order.
    std::vector<platform::Form*> order;
    platform::Form* find(const QString& name) const;
};

// The program's one registry.
ScreenRegistry& Screens();

// Creates every screen in registry order: build from its description (hidden), store it,
// then run its creation hook. Throws platform::BuildError when a screen cannot be built.
void createScreens(ScreenRegistry& registry);
// The two halves of it. The splash card is made by the program itself; every screen after
// it comes with the screens module, which the program loads once the card is up.
// `picturesBuilt` may show the card before its captions are made (see createScreen()).
void createSplash(ScreenRegistry& registry, const std::function<void(TForm1&)>& picturesBuilt = {});
void createScreensAfterSplash(ScreenRegistry& registry);
// Destroys them in the reverse order, at program end.
void destroyScreens(ScreenRegistry& registry);
