#include "core/startup/Startup.h"

#include "core/desktop/Application.h"
#include "core/desktop/Desktop.h"
#include "core/desktop/DocumentOpener.h"
#include "core/desktop/EngineStart.h"
#include "core/desktop/Error.h"
#include "core/desktop/ProgramEntry.h"
#include "core/desktop/ShellAppEntry.h"
#include "core/forms/Timer.h"
#include "core/forms/Types.h"
#include "core/presentation/Placement.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/ScreensModule.h"
#include "core/startup/Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <thread>
#include <unistd.h>

ApplicationArguments::ApplicationArguments(const char* programName)
    : m_args{QByteArray(programName)}
{
    for (const QString& s : platform::BrowserEngine::startupSwitches())
        m_args.push_back(s.toLatin1());
    m_pointers.reserve(m_args.size() + 1);
    for (QByteArray& a : m_args)
        m_pointers.push_back(a.data());
    m_pointers.push_back(nullptr);
    m_argc = int(m_args.size());
}

void prepareProcess()
{
    // Screens are scaled by the program's own rules; Qt's device-pixel scaling must not
    // stack on top of them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // Debian's engine keeps a page's content out of the accessibility tree unless asked
    // before it starts; it builds that tree only while a screen reader listens. A choice the
    // user made stays.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // The web engine, loaded after the application object exists, draws with the context
    // the application shares; it must be asked for before.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!platform::BrowserEngine::hasRenderDevice()) {
        // No graphics device: windows, pages and video are drawn in software, which costs
        // far less than OpenGL emulated on the processor (a quarter of the CPU for video).
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        qputenv("QT_QUICK_BACKEND", "software");
    }
}

// The toolkit's own dialogs (print, page set-up, file choice) and the engine's pages speak
// the reader's language. Without one (the "C" locale of a bare session) they speak the
// language of the textbook itself.
void installTranslations()
{
    QLocale locale;
    if (locale.language() == QLocale::C) {
        locale = QLocale(QLocale::Russian, QLocale::Russia);
        QLocale::setDefault(locale);
    }
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase", "qtwebengine"}) {
        auto* t = new QTranslator(qApp);
        if (t->load(locale, QLatin1String(catalogue), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
}

namespace {
platform::Timer* splashTimer(TForm1& splash)
{
    return splash.findChild<platform::Timer*>(QStringLiteral("Timer1"));
}
} // namespace

void showSplashFirst(TForm1& splash)
{
    if (auto* t = splashTimer(splash))
        t->setHeld(true);
    splash.setShown(true);
    // Wait for the window manager to map the card, with a bound for a desktop that never
    // tells; input waits for the event loop, where the count starts.
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(2000);
    while (bound.isActive() && !(splash.windowHandle() && splash.windowHandle()->isExposed()))
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    splash.repaint();
    // Hands the picture to the display server before the long work begins.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void bringMainMenuToFront()
{
    platform::Form* splash = Screens().find(QStringLiteral("Form1"));
    platform::Form* menu = Screens().find(QStringLiteral("Form2"));
    if (!menu || (splash && splash->isShown()))
        return;
    if (!menu->isShown()) {
        menu->setShown(true);
        return;
    }
    if (menu->isMinimizedState())
        menu->setMinimizedState(false);
    menu->raise();
    menu->activateWindow();
}

void startSplashCount(TForm1& splash)
{
    if (auto* t = splashTimer(splash))
        t->setHeld(false);
}

int runTextbook(const std::function<const ScreensModule&()>& loadScreens)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("textbook3d"));
    platform::installFontSubstitutions();
    installTranslations();

    platform::MessageBoxReport report;
    platform::QtDesktop desktop;
    platform::DesktopDocumentOpener documents;
    platform::Application app(report, desktop, documents);
    const std::unique_ptr<platform::ProgramEntry> entry
        = platform::makeProgramEntry(app, platform::windowManagerName());
    app.setProgramEntry(entry.get());
    presentation::installPlacement(app);
    app.handleTerminationSignals();

    // The splash card is on the screen while the web engine and the other screens are
    // loaded and built; its count runs in the event loop only, so the pause before the main
    // menu is unchanged.
    const ScreensModule* screens = nullptr;
    try {
        // The window manager maps the card while its captions are made: their fonts are the
        // longest part of its build. It is painted once they are all there.
        createSplash(Screens(), [](TForm1& card) { card.setShown(true); });
        showSplashFirst(*Screens().Form1);
        // The icon is decoded and handed to every window once the card is up: the card
        // itself has none to show, and the taskbar entry takes it a moment later.
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/textbook3d.png")));
        screens = &loadScreens();
        screens->createScreens(Screens());
    } catch (const platform::BuildError& e) {
        if (Screens().Form1)
            Screens().Form1->hide();
        entry->withdraw();
        QMessageBox::critical(
            nullptr, QStringLiteral("Application Error"), platform::withFullStop(e.message()));
        return 1;
    }

    screens->screensCreated(Screens());

    startSplashCount(*Screens().Form1);
    // A close request that came while the screens were built has ended the program.
    const int code = app.isTerminating() ? 0 : QApplication::exec();

    // However the program ends, it ends now: should the engine's shutdown stall, the
    // process leaves anyway with the code it was given.
    std::thread([code] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ::_exit(code);
    }).detach();
    destroyScreens(Screens());
    screens->shutdown();
    return code;
}
