/*
 * Creates the whole set of screens for a test and finds, shows and removes them. The constructor
 * enters the root folder, prepares the application and only then creates the screens; a failure it
 * detects is kept as text for error().
 */
#include "tests/support/ScreenFixture.h"

#include "core/forms/Timer.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "web/BrowserView.h"

#include <QTest>

namespace testing {

platform::BrowserView* browser(const platform::Form* f)
{
    return f ? f->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1")) : nullptr;
}

platform::BrowserView* browser(const QString& form)
{
    return browser(Screens().find(form));
}

bool switchOffSplash()
{
    if (!Screens().Form1)
        return false;
    auto* timer = Screens().Form1->findChild<platform::Timer*>(QStringLiteral("Timer1"));
    if (!timer)
        return false;
    timer->setEnabled(false);
    return true;
}

bool show(platform::Form* f)
{
    if (!f)
        return false;
    f->setShown(true);
    return QTest::qWaitForWindowExposed(f);
}

ScreensFixture::ScreensFixture(
    const QString& root, const std::function<void(TestApp&)>& prepare, Splash splash)
    : m_dir(root)
{
    if (prepare)
        prepare(t);
    createScreens(Screens());
    if (Screens().order.empty())
        m_error = QStringLiteral("no screen was created");
    else if (splash == Splash::Off && !switchOffSplash())
        m_error = QStringLiteral("the splash has no timer to switch off");
}

ScreensFixture::~ScreensFixture()
{
    // Runs before the members are destroyed, so the screens go while the application and the
    // current folder are still in place.
    destroyScreens(Screens());
}

} // namespace testing
