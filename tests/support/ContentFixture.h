#pragma once

// Helpers for the tests that create every screen: a small content root on disk and a
// main() that starts the web engine the way the program does.

#include "core/startup/Startup.h"
#include "screens/DocumentViewer.h"
#include "tests/support/Files.h"
#include "web/BrowserView.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <vector>

namespace testing {

// The screens with a browser view of their own: every document viewer and the lecture theses.
inline constexpr int kBrowserScreens = int(std::size(screens::Viewers)) + 1;

// Every page a viewer or the theses screen asks for, under "1/", each titled with its own
// file name so that a test can tell which file the view really opened.
inline const QStringList& contentPages()
{
    // clang-format off
    static const QStringList pages{
        "4.htm",     "Unix.htm",  "2lab.htm",  "lab1.htm",  "Porolnaya zachita.htm",
        "lab2.htm",  "lab4.htm",  "lab5.htm",  "lab6.htm",  "Pravila zachity.htm",
        "lab7.htm",  "lab8.htm",  "lab9.htm",  "lab10.htm", "lab11.htm",
        "lab12.htm", "lab13.htm", "lab14.htm", "lab15.htm", "ukaz.htm",
        "3.htm",     "Str.Vzl.htm",
        "t1.htm",    "t2.htm",    "t3.htm",    "t4.htm",    "t5.htm",
        "t6.htm",    "t7.htm",    "t8.htm",    "t9.htm",    "t10.htm",
        "t11.htm",
    };
    // clang-format on
    return pages;
}

// A page under "1/", titled with its own name.
[[nodiscard]] inline bool writePage(
    const QString& root, const QString& name, const QByteArray& body = {})
{
    return writeFile(root + QStringLiteral("/1/") + name,
        "<html><head><meta charset=\"utf-8\"><title>" + name.toUtf8() + "</title></head><body>"
            + (body.isEmpty() ? name.toUtf8() : body) + "</body></html>");
}

// Every page of contentPages().
[[nodiscard]] inline bool writeContent(const QString& root)
{
    for (const QString& p : contentPages())
        if (!writePage(root, p))
            return false;
    return true;
}

// Waits in a real event loop until the predicate holds. The web engine's work reaches the
// GUI thread as posted events, one batch per pass, so QTest::qWaitFor's poll-and-sleep
// loop starves it: a page that loads in a tenth of a second there takes tens of seconds.
template <class Predicate> bool waitUntil(Predicate predicate, int timeoutMs = 20000)
{
    if (predicate())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(10);
    loop.exec();
    return predicate();
}

// Whether the view comes to show the page written by writePage (titled with its name).
// While a page loads, the engine titles the view with the file's name already; the page has
// arrived once the view's address is the file's too.
inline bool showsPage(platform::BrowserView* view, const QString& name, int timeoutMs = 20000)
{
    return waitUntil(
        [&] { return view->view()->title() == name && view->view()->url().fileName() == name; },
        timeoutMs);
}

// Runs a script in the view's page and waits for its result (invalid if none comes).
inline QVariant evaluate(platform::BrowserView* view, const QString& script)
{
    // Shared with the callback, which may come after a timeout.
    auto result = std::make_shared<std::optional<QVariant>>();
    view->view()->page()->runJavaScript(script, [result](const QVariant& r) { *result = r; });
    if (!waitUntil([&] { return result->has_value(); }, 10000))
        return {};
    return **result;
}

// Starts Qt as the program does (web engine switches, shared GL contexts), then runs the
// test object.
template <class T> int runGuiTest(int argc, char** argv)
{
    prepareProcess();
    // The program's own argument list for Qt; the test's own arguments go to QtTest.
    ApplicationArguments qtArgs(argv[0]);
    QApplication app(qtArgs.argc(), qtArgs.argv());
    QApplication::setQuitOnLastWindowClosed(false);
    T test;
    const int code = QTest::qExec(&test, argc, argv);
    platform::BrowserEngine::shutdown();
    return code;
}

} // namespace testing
