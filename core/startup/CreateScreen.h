#pragma once

#include "core/desktop/Application.h"
#include "core/presentation/Builder.h"
#include "core/presentation/ScreenScaling.h"
#include "core/startup/ScreenRegistry.h"

#include <functional>
#include <memory>

// Builds one screen from its description (hidden), stores it in its slot and in the
// creation order, then runs its creation hook. `picturesBuilt`, when given, runs once the
// pictures that open the description are built and before the rest: the screen may go on
// the screen there, as long as nothing later changes its size (no load-time scaling).
template <class S>
void createScreen(ScreenRegistry& r, S*& slot, const std::function<void(S&)>& picturesBuilt = {})
{
    auto s = std::make_unique<S>();
    const auto& d = S::description();
    presentation::buildWindow(*s, d);
    std::size_t first = 0;
    if (picturesBuilt && !presentation::scalesAtLoad()) {
        while (first < d.controls.size()
            && d.controls[first].kind == presentation::ControlKind::Picture)
            ++first;
        presentation::buildControls(*s, d, 0, first);
        picturesBuilt(*s);
    }
    presentation::buildControls(*s, d, first, d.controls.size());
    presentation::finishBuild(*s);
    slot = s.release();
    r.order.push_back(slot);
    if (const auto hook = d.onCreate)
        platform::Application::instance().run([screen = slot, hook] { (screen->*hook)(); });
}
