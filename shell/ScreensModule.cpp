/*
 * Hands out a table of three functions that create the screens, start the indexing and shut down,
 * all working on one search object.
 */
#include "core/startup/ScreensModule.h"

#include "core/startup/ScreenRegistry.h"
#include "shell/TextbookIndex.h"
#include "shell/Unit2.h"
#include "web/BrowserView.h"
#include "web/TextbookSearch.h"

#include <memory>

namespace {
std::unique_ptr<TextbookIndex>& search()
{
    static std::unique_ptr<TextbookIndex> s;
    return s;
}

void createScreens(ScreenRegistry& registry)
{
    // Installed before the screens are built, so that it is there when their creation hooks run.
    search() = std::make_unique<TextbookIndex>();
    platform::installTextbookSearch(search().get());
    createScreensAfterSplash(registry);
}

void screensCreated(ScreenRegistry& registry)
{
    search()->startAfterHandOver(*registry.Form2);
}

void shutdown()
{
    // Uninstalled first, so that the installed pointer does not outlive the search.
    platform::installTextbookSearch(nullptr);
    platform::BrowserEngine::shutdown();
    search().reset();
}

constexpr ScreensModule module{
    .createScreens = &createScreens,
    .screensCreated = &screensCreated,
    .shutdown = &shutdown,
};
} // namespace

extern "C" const ScreensModule* textbook3d_screens_module()
{
    return &module;
}
