/*
 * Builds the screens in the order of the TEXTBOOK_SCREENS list and deletes them in reverse,
 * through one registry whose pointers own them.
 */
#include "shell/ScreenRegistry.h"

#include "platform/Application.h"
#include "presentation/Builder.h"
#include "screens/AllScreens.h"
#include "shell/Unit1.h"
#include "shell/Unit2.h"

namespace {
template <class S> void create(ScreenRegistry& r, S*& slot)
{
    auto* s = new S;
    presentation::build(*s, S::description());
    // Filled before the hook runs, so that the hook can already reach its own screen through the
    // registry.
    slot = s;
    r.order.push_back(s);
    if (const auto hook = S::description().onCreate)
        platform::Application::instance().run([s, hook] { (s->*hook)(); });
}
} // namespace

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

void createScreens(ScreenRegistry& r, const std::function<void()>& splashCreated)
{
    // Called after each screen, but the order holds exactly one entry only after the first.
    const auto created = [&] {
        if (r.order.size() == 1 && splashCreated)
            splashCreated();
    };
#define TEXTBOOK_CREATE_SCREEN(n)                                                                  \
    create(r, r.Form##n);                                                                          \
    created();
    TEXTBOOK_SCREENS(TEXTBOOK_CREATE_SCREEN)
#undef TEXTBOOK_CREATE_SCREEN
}

void destroyScreens(ScreenRegistry& r)
{
    for (auto it = r.order.rbegin(); it != r.order.rend(); ++it)
        delete *it;
    // The slots and the order would otherwise keep pointers to deleted screens.
    r = ScreenRegistry{};
}
