#pragma once

#include "platform/Application.h"
#include "presentation/Builder.h"
#include "shell/ScreenRegistry.h"

#include <memory>

// Builds one screen from its description (hidden), stores it in its slot and in the
// creation order, then runs its creation hook.
template <class S> void createScreen(ScreenRegistry& r, S*& slot)
{
    auto s = std::make_unique<S>();
    presentation::build(*s, S::description());
    slot = s.release();
    r.order.push_back(slot);
    if (const auto hook = S::description().onCreate)
        platform::Application::instance().run([screen = slot, hook] { (screen->*hook)(); });
}
