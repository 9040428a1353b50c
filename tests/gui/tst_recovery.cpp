// The engine's renderer process killed under the screens: the program goes on, the view in
// the active window shows its page again at once, the others when their screens are next
// shown or activated, each with the page it last showed and without stepping in front; and
// a renderer that keeps ending is not chased with reloads.
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"

#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "tests/support/TestSupport.h"
#include "web/BrowserRecovery.h"

#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QtTest>
#include <csignal>

namespace {
using testing::browser;
using testing::show;

platform::BrowserRecovery* recovery(platform::BrowserView* v)
{
    return v->recovery();
}

// Kills the renderer of a view's page and waits until the view has heard of it.
bool killRenderer(platform::BrowserView* v)
{
    const qint64 pid = v->view()->page()->renderProcessPid();
    if (pid <= 0)
        return false;
    bool ended = false;
    auto c = QObject::connect(
        v->view()->page(), &QWebEnginePage::renderProcessTerminated, [&] { ended = true; });
    ::kill(pid_t(pid), SIGKILL);
    const bool heard = testing::waitUntil([&] { return ended; }, 10000);
    QObject::disconnect(c);
    return heard;
}

// The page's answer to a script, or nothing within a second: a page whose renderer is
// gone never answers.
QString answer(platform::BrowserView* v, const QString& script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    v->view()->page()->runJavaScript(script, [result](const QVariant& r) { *result = r; });
    testing::waitUntil([&] { return result->has_value(); }, 1000);
    return result->has_value() ? (*result)->toString() : QString();
}

// The page answers scripts again, and is the page, loaded afresh.
bool liveAgain(platform::BrowserView* v, const QString& page)
{
    return testing::waitUntil(
        [&] {
            return answer(v, QStringLiteral("document.title + (window.kept ? ' kept' : '')"))
                == page;
        },
        20000);
}
} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    // Every screen afresh for each test: the renderers one test ends are not the next one's.
    std::unique_ptr<testing::ScreensFixture> m_screens;
    testing::TestApp* m_t = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(testing::writeContent(m_content.path()));
    }

    void init()
    {
        m_screens = std::make_unique<testing::ScreensFixture>(m_content.path());
        m_t = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
        for (platform::Form* f : Screens().order)
            if (platform::BrowserView* v = browser(f)) {
                QVERIFY2(recovery(v), qPrintable(f->name()));
                QVERIFY(testing::showsPage(v, v->requestedUrl().fileName()));
            }
    }

    void cleanup()
    {
        m_t = nullptr;
        m_screens.reset();
    }

    void everyViewComesBack()
    {
        platform::Form* lab5 = Screens().find(QStringLiteral("Form17"));
        platform::Form* theses = Screens().find(QStringLiteral("Form16"));
        // The theses screen was left on a topic: that topic comes back, not the opening page.
        m_t->app->run([] { Screens().Form16->Label5Click(); });
        QVERIFY(testing::showsPage(browser(theses), QStringLiteral("t5.htm")));
        QVERIFY(show(lab5));
        QVERIFY(show(theses));
        QVERIFY(testing::waitUntil([&] { return theses->isActiveWindow(); }, 5000));
        for (platform::Form* f : Screens().order)
            if (platform::BrowserView* v = browser(f))
                QCOMPARE(answer(v, QStringLiteral("window.kept = 1; document.title")),
                    v->view()->url().fileName());

        QVERIFY(killRenderer(browser(theses)));
        QVERIFY(liveAgain(browser(theses), QStringLiteral("t5.htm")));
        // The page in the window behind waits for its window: brought back now, it would
        // pull that window to the front.
        testing::waitUntil([] { return false; }, 500);
        QVERIFY(theses->isActiveWindow());
        QVERIFY(recovery(browser(lab5))->isPending());
        theses->setShown(false);
        QVERIFY(testing::waitUntil([&] { return lab5->isActiveWindow(); }, 5000));
        QVERIFY(liveAgain(browser(lab5), QStringLiteral("lab5.htm")));
        lab5->setShown(false);

        for (platform::Form* f : Screens().order) {
            platform::BrowserView* v = browser(f);
            if (!v || f == lab5 || f == theses)
                continue;
            QVERIFY2(recovery(v)->isPending(), qPrintable(f->name()));
            QVERIFY2(show(f), qPrintable(f->name()));
            QVERIFY2(liveAgain(v, v->view()->url().fileName()), qPrintable(f->name()));
            QVERIFY(!recovery(v)->isPending());
            f->setShown(false);
        }
        QVERIFY(m_t->report.texts.isEmpty());
    }

    // Ended again right after its reload: left for the next show, then loaded.
    void repeatedEndWaitsForTheNextShow()
    {
        platform::Form* f = Screens().find(QStringLiteral("Form18"));
        platform::BrowserView* v = browser(f);
        QCOMPARE(recovery(v)->repeatedEndWindow(), std::chrono::milliseconds(3000));
        // However long a loaded machine takes over the reload, the next end is within it.
        recovery(v)->setRepeatedEndWindow(std::chrono::minutes(1));
        QVERIFY(show(f));
        QVERIFY(liveAgain(v, QStringLiteral("lab6.htm")));
        QVERIFY(killRenderer(v));
        QVERIFY(liveAgain(v, QStringLiteral("lab6.htm")));
        QVERIFY(killRenderer(v));
        // A real event loop: a reload, were one made, would get through.
        testing::waitUntil([] { return false; }, 1000);
        QVERIFY(recovery(v)->isPending());
        f->setShown(false);
        QVERIFY(show(f));
        QVERIFY(liveAgain(v, QStringLiteral("lab6.htm")));
        QVERIFY(!recovery(v)->isPending());
        f->setShown(false);
    }

    // Ended again once the window after its reload has passed: reloaded at once, as the
    // first time.
    void endAfterTheWindowIsAnsweredAtOnce()
    {
        platform::Form* f = Screens().find(QStringLiteral("Form18"));
        platform::BrowserView* v = browser(f);
        recovery(v)->setRepeatedEndWindow(std::chrono::milliseconds(300));
        QVERIFY(show(f));
        QVERIFY(testing::waitUntil([&] { return f->isActiveWindow(); }, 5000));
        QVERIFY(liveAgain(v, QStringLiteral("lab6.htm")));
        QVERIFY(killRenderer(v));
        QVERIFY(liveAgain(v, QStringLiteral("lab6.htm")));
        testing::waitUntil([] { return false; }, 600);
        QVERIFY(killRenderer(v));
        QVERIFY(liveAgain(v, QStringLiteral("lab6.htm")));
        QVERIFY(!recovery(v)->isPending());
        f->setShown(false);
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestRecovery>(argc, argv);
}

#include "tst_recovery.moc"
