/*
 * Keeps the program's one set of screens; `order` serves both lookup by name and deletion, last
 * created first.
 */
#include "core/startup/ScreenRegistry.h"

#include "core/startup/CreateScreen.h"
#include "core/startup/Unit1.h"

ScreenRegistry& Screens()
{
    static ScreenRegistry registry;
    return registry;
}

platform::Form* ScreenRegistry::find(const QString& name) const
{
    for (platform::Form* f : order)
        if (f->name() == name)
            return f;
    return nullptr;
}

void createSplash(ScreenRegistry& r, const std::function<void(TForm1&)>& picturesBuilt)
{
    createScreen(r, r.Form1, picturesBuilt);
}

void destroyScreens(ScreenRegistry& r)
{
    for (auto it = r.order.rbegin(); it != r.order.rend(); ++it)
        delete *it;
    // The slots and `order` still hold freed pointers; a fresh registry clears them.
    r = ScreenRegistry{};
}
