/*
 * Creates the screens in two steps, Form1 apart from the rest, and the second step can be called
 * alone.
 */
#include "core/startup/CreateScreen.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "shell/Unit2.h"

void createScreensAfterSplash(ScreenRegistry& r)
{
// Form1 is left out: building it again would overwrite its slot and list two of it.
#define TEXTBOOK_CREATE_SCREEN(n)                                                                  \
    if constexpr ((n) != 1)                                                                        \
        createScreen(r, r.Form##n);
    TEXTBOOK_SCREENS(TEXTBOOK_CREATE_SCREEN)
#undef TEXTBOOK_CREATE_SCREEN
}

void createScreens(ScreenRegistry& r)
{
    createSplash(r);
    createScreensAfterSplash(r);
}
