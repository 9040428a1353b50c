// A page that will not stop: one that hangs the renderer it shares with every other page is
// stopped within seconds and says so in its view, while the other pages come back; its
// boxes hold neither its screen nor the program and can be turned off; its windows open
// only in answer to a click, a few at most.
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "tests/support/BrowserDriving.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"
#include "web/BrowserRecovery.h"
#include "web/ContentPage.h"
#include "web/PageWatchdog.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
using testing::browser;

platform::ContentPage* page(platform::BrowserView* v)
{
    return static_cast<platform::ContentPage*>(v->view()->page());
}

bool stopped(platform::BrowserView* v)
{
    const auto* notice = v->view()->findChild<QLabel*>(QStringLiteral("pageStopped"));
    return platform::PageWatchdog::instance().isStopped(page(v)) && notice
        && notice->isVisibleTo(v->view())
        && notice->text() == QStringLiteral("Страница остановлена: она перестала отвечать");
}

// The page answers scripts: its renderer is free.
bool answers(platform::BrowserView* v, const QString& title)
{
    return testing::waitUntil(
        [&] {
            auto result = std::make_shared<std::optional<QVariant>>();
            v->view()->page()->runJavaScript(
                QStringLiteral("document.title"), [result](const QVariant& r) { *result = r; });
            testing::waitUntil([&] { return result->has_value(); }, 1000);
            return result->has_value() && (*result)->toString() == title;
        },
        30000);
}

QList<QWidget*> pageBoxes(QWidget* screen)
{
    QList<QWidget*> shown;
    for (QWidget* b : screen->findChildren<QWidget*>(QStringLiteral("pageDialog")))
        if (b->isVisible())
            shown << b;
    return shown;
}

int pageWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QStringLiteral("pageWindow") ? 1 : 0;
    return n;
}
} // namespace

class TestPageStall : public QObject {
    Q_OBJECT
    QTemporaryDir m_base;
    QString m_root;
    std::unique_ptr<testing::ScreensFixture> m_screens;
    testing::TestApp* m_t = nullptr;

    platform::Form* form(const char* name) { return Screens().find(QString::fromLatin1(name)); }

    bool load(platform::BrowserView* v, const QString& name)
    {
        m_t->app->run([&] { v->navigate(m_root + QStringLiteral("/1/") + name); });
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        m_root = m_base.path();
        QVERIFY(testing::writeContent(m_root));
        m_screens = std::make_unique<testing::ScreensFixture>(m_root);
        m_t = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
        QCOMPARE(platform::PageWatchdog::instance().deadline(), std::chrono::milliseconds(5000));
        // Quicker, for a shorter run, yet not so quick that a loaded machine's slow answer
        // passes for a hang.
        platform::PageWatchdog::instance().setDeadline(std::chrono::milliseconds(3000));
        for (platform::Form* f : Screens().order)
            if (platform::BrowserView* v = browser(f))
                QVERIFY(testing::showsPage(v, v->requestedUrl().fileName()));
        // Past the time when a hang would be laid at the door of pages that just loaded.
        testing::waitUntil([] { return false; }, 2500);
    }

    void cleanup()
    {
        QVERIFY(testing::waitUntil(
            [] { return platform::PageWatchdog::instance().pagesOnTrial() == 0; }, 30000));
    }

    void cleanupTestCase()
    {
        m_t = nullptr;
        m_screens.reset();
    }

    void hangIsStopped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("clicked"); // the loop starts at the reader's click

        QTest::newRow("endless loop as it loads")
            << "loop-load.htm" << QByteArray("<script>while (true) {}</script>") << false;
        QTest::newRow("endless loop once loaded")
            << "loop-later.htm"
            << QByteArray("<script>setTimeout(function () { for (;;) {} }, 300);</script>")
            << false;
        QTest::newRow("endless loop at the reader's click")
            << "loop-click.htm"
            << QByteArray("<a id=\"go\" href=\"#\" onclick=\"for (;;) {}\" "
                          "style=\"display:block;height:80px\">go</a>")
            << true;
        QTest::newRow("endless alert loop answered at once")
            << "alerts-hidden.htm" << QByteArray("<script>for (;;) alert('x');</script>") << false;
    }

    // The hung page is stopped within seconds; a page of another screen that shared its
    // renderer comes back when its screen is shown.
    void hangIsStopped()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, body);
        QFETCH(bool, clicked);
        QVERIFY(testing::writePage(m_root, name, body));
        platform::Form* hostile = form(clicked ? "Form17" : "Form19");
        platform::Form* other = form("Form18");
        platform::BrowserView* v = browser(hostile);
        QVERIFY(testing::show(other));
        QVERIFY(answers(browser(other), QStringLiteral("lab6.htm")));
        other->setShown(false);
        testing::waitUntil([] { return false; }, 2500);
        // Shared with the connection, which a failed check below leaves behind.
        const auto ended = std::make_shared<bool>(false);
        const auto c = connect(v->view()->page(), &QWebEnginePage::renderProcessTerminated, this,
            [ended] { *ended = true; });
        const auto disconnected = qScopeGuard([c] { QObject::disconnect(c); });
        if (clicked) {
            QVERIFY(testing::showOnView(hostile));
            QVERIFY(answers(v, v->view()->url().fileName()));
        }
        load(v, name);
        QVERIFY(testing::showsPage(v, name));
        QElapsedTimer hang;
        hang.start();
        if (clicked)
            QVERIFY(testing::clickElement(v, QStringLiteral("go")));
        // Its renderer ended within a few seconds (more on a loaded machine); the page
        // stopped then, or once the pages suspected with it were tried again.
        QVERIFY(testing::waitUntil([&] { return *ended; }, 25000));
        QVERIFY2(hang.elapsed() < 20000, qPrintable(QString::number(hang.elapsed())));
        QVERIFY(testing::waitUntil([&] { return stopped(v); }, 30000));
        QVERIFY(pageBoxes(hostile).isEmpty());

        QVERIFY(testing::show(other));
        QVERIFY(answers(browser(other), QStringLiteral("lab6.htm")));
        other->setShown(false);
        QVERIFY(!platform::PageWatchdog::instance().isStopped(page(browser(other))));

        // Not loaded again, however it is asked for; another page shows as ever.
        load(v, name);
        testing::waitUntil([] { return false; }, 300);
        QVERIFY(stopped(v));
        const QString own = clicked ? QStringLiteral("lab5.htm") : QStringLiteral("lab7.htm");
        load(v, own);
        QVERIFY(testing::showsPage(v, own));
        QVERIFY(answers(v, own));
        QVERIFY(!stopped(v));
        hostile->setShown(false);
    }

    // Two pages loading at once when the renderer hangs: each is loaded again on its own,
    // and only the one that hangs it again is stopped.
    void pagesLoadingTogetherAreTriedOneByOne()
    {
        QVERIFY(testing::writePage(m_root, QStringLiteral("loop-together.htm"),
            "<script>setTimeout(function () { for (;;) {} }, 200);</script>"));
        QVERIFY(testing::writePage(m_root, QStringLiteral("innocent.htm")));
        platform::BrowserView* hostile = browser(form("Form20"));
        platform::BrowserView* innocent = browser(form("Form21"));
        m_t->app->run([&] {
            hostile->navigate(m_root + QStringLiteral("/1/loop-together.htm"));
            innocent->navigate(m_root + QStringLiteral("/1/innocent.htm"));
        });
        QVERIFY(testing::waitUntil([&] { return stopped(hostile); }, 30000));
        QVERIFY(testing::waitUntil(
            [] { return platform::PageWatchdog::instance().pagesOnTrial() == 0; }, 30000));
        QVERIFY(!stopped(innocent));
        QVERIFY(testing::show(form("Form21")));
        QVERIFY(answers(innocent, QStringLiteral("innocent.htm")));
        form("Form21")->setShown(false);
    }

    // A box stands over its screen without holding it: from the third, it offers to show
    // the page's messages no more; turned off, they stop coming, and a page that goes on
    // raising them is stopped. (A box waits in a loop of its own: the reader's part is
    // played from a timer, which runs inside it.)
    void alertLoopCanBeTurnedOff()
    {
        QVERIFY(testing::writePage(m_root, QStringLiteral("alerts.htm"),
            "<script>var n = 0; setTimeout(function () { for (;;) alert('Сообщение ' + ++n); "
            "}, 100);</script>"));
        platform::Form* f = form("Form22");
        platform::BrowserView* v = browser(f);
        QVERIFY(testing::show(f));
        QVERIFY(answers(v, v->view()->url().fileName()));
        QStringList seen;
        QList<bool> offered;
        QList<bool> modeless;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            for (QWidget* w : pageBoxes(f)) {
                auto* box = qobject_cast<QMessageBox*>(w);
                // Boxes come one after another at the same place: each is marked once seen.
                if (!box || box->property("seen").toBool())
                    continue;
                box->setProperty("seen", true);
                seen << box->text();
                offered << (box->checkBox() != nullptr);
                modeless << (box->windowModality() == Qt::NonModal);
                if (seen.size() < 3) {
                    QTest::keyClick(box, Qt::Key_Escape);
                } else {
                    box->checkBox()->setChecked(true);
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        reader.start(20);
        load(v, QStringLiteral("alerts.htm"));
        QVERIFY(testing::waitUntil([&] { return stopped(v); }, 30000));
        reader.stop();
        QCOMPARE(seen,
            QStringList({QStringLiteral("Сообщение 1"), QStringLiteral("Сообщение 2"),
                QStringLiteral("Сообщение 3")}));
        QCOMPARE(offered, QList<bool>({false, false, true}));
        QCOMPARE(modeless, QList<bool>({true, true, true}));
        QVERIFY(pageBoxes(f).isEmpty());
        f->setShown(false);
    }

    // The back button hides the screen under a box: the box goes with it, and the page's
    // next alerts wait for the screen, one at most.
    void leavingAnswersTheBox()
    {
        QVERIFY(testing::writePage(m_root, QStringLiteral("three.htm"),
            "<script>setTimeout(function () { alert('1'); alert('2'); alert('3'); "
            "window.done = true; }, 100);</script>"));
        platform::Form* f = form("Form23");
        platform::BrowserView* v = browser(f);
        QVERIFY(testing::show(f));
        QVERIFY(answers(v, v->view()->url().fileName()));
        bool left = false;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&] {
            if (!left && !pageBoxes(f).isEmpty()) {
                left = true;
                // What the back button does.
                f->setShown(false);
            }
        });
        reader.start(20);
        load(v, QStringLiteral("three.htm"));
        QVERIFY(testing::waitUntil([&] { return left; }));
        reader.stop();
        QVERIFY(testing::waitUntil(
            [&] { return testing::evaluate(v, QStringLiteral("window.done")).toBool(); }));
        QVERIFY(pageBoxes(f).isEmpty());
        QVERIFY(testing::show(f));
        QVERIFY(testing::waitUntil([&] { return pageBoxes(f).size() == 1; }));
        auto* box = qobject_cast<QMessageBox*>(pageBoxes(f).first());
        QCOMPARE(box->text(), QStringLiteral("2"));
        box->button(QMessageBox::Ok)->click();
        testing::waitUntil([] { return false; }, 300);
        QVERIFY(pageBoxes(f).isEmpty());
        f->setShown(false);
    }

    void windows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("alreadyOpen"); // windows of pages open before the click
        QTest::addColumn<int>("opened"); // windows open after it

        const QByteArray flood = "<script>for (var i = 0; i < 200; ++i) "
                                 "window.open('lab1.htm', '_blank');</script>";
        QTest::newRow("script alone opens none") << flood << 0 << 0 << 0;
        QTest::newRow("a click with a few open already opens none")
            << QByteArray("<a id=\"go\" href=\"#\" onclick=\"window.open('lab1.htm', '_blank'); "
                          "return false;\" style=\"display:block;height:80px\">go</a>")
            << 1 << platform::ContentPage::kMostWindows << platform::ContentPage::kMostWindows;
        QTest::newRow("click opens one")
            << QByteArray("<a id=\"go\" href=\"#\" onclick=\"for (var i = 0; i < 200; ++i) "
                          "window.open('lab1.htm', '_blank'); return false;\" "
                          "style=\"display:block;height:80px\">go</a>")
            << 1 << 0 << 1;
    }

    void windows()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, clicks);
        QFETCH(int, alreadyOpen);
        QFETCH(int, opened);
        static int row = 0;
        const QString name = QStringLiteral("opens%1.htm").arg(++row);
        QVERIFY(testing::writePage(m_root, name, body));
        platform::Form* f = form("Form24");
        platform::BrowserView* v = browser(f);
        if (f->isVisible()) {
            // Back in front of the window the row before opened.
            f->activateWindow();
            QVERIFY(testing::waitUntil([&] { return f->isActiveWindow(); }, 5000));
        } else {
            QVERIFY(testing::showOnView(f));
        }
        load(v, name);
        QVERIFY(testing::showsPage(v, name));
        for (int i = 0; i < alreadyOpen; ++i)
            new platform::PageWindow(f);
        for (int i = 0; i < clicks; ++i)
            QVERIFY(testing::clickElement(v, QStringLiteral("go")));
        testing::waitUntil([] { return false; }, 500);
        QCOMPARE(pageWindows(), opened);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("pageWindow"))
                delete w;
        // Left shown for the next row.
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestPageStall>(argc, argv);
}

#include "tst_page_stall.moc"
