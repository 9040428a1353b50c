#pragma once

// Every screen as the program creates it, for the tests that drive them.

#include "tests/support/TestSupport.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform {
class BrowserView;
class Form;
} // namespace platform

namespace testing {

// The browser view of a screen (its "WebBrowser1"), or null on a screen without one.
platform::BrowserView* browser(const platform::Form* f);
// The same for the screen of that name; null also when there is no such screen.
platform::BrowserView* browser(const QString& form);

// Stops the splash's timer, which would hand over to the main menu after a second or so
// and bring the menu up over the screen under test. False if the splash has none.
[[nodiscard]] bool switchOffSplash();

// Shows a screen and waits until the window system has put it on the display.
[[nodiscard]] bool show(platform::Form* f);

// Every screen, created as at start-up in `root` (made the current directory while the
// fixture lives), on the application of fakes, with the splash's hand-over switched off
// unless asked to run. `prepare` runs on the application before the screens are created
// (a desktop's width, the placement rules). Check ready() before using the screens.
class ScreensFixture {
public:
    enum class Splash { Off, Running };
    explicit ScreensFixture(const QString& root, const std::function<void(TestApp&)>& prepare = {},
        Splash splash = Splash::Off);
    ~ScreensFixture();
    ScreensFixture(const ScreensFixture&) = delete;
    ScreensFixture& operator=(const ScreensFixture&) = delete;

    // Empty when every screen was created and the splash's timer is off.
    QString error() const { return m_error; }
    bool ready() const { return m_error.isEmpty(); }

    TestApp t;

private:
    ScopedCurrentDir m_dir;
    QString m_error;
};

} // namespace testing
