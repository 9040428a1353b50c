// Start-up and the splash screen: the card on the screen before the other screens are built,
// the registry, the count of ticks, the hand-over to the main menu and the menu's return,
// the timer at rest while the menu is shown, and a close of the main window during the count.
#include "core/desktop/Error.h"
#include "core/forms/ProgressBar.h"
#include "core/forms/Timer.h"
#include "core/forms/WindowedKinds.h"
#include "core/presentation/Builder.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Startup.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "shell/Unit2.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

class TestShell : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TestApp> t;
    QTemporaryDir content;
    std::unique_ptr<testing::ScopedCurrentDir> cwd;

    // What the display showed when the splash step of start-up was over.
    struct SplashStep {
        bool exposed = false;
        bool othersBuilt = true;
        bool ticking = true;
        int position = -1;
        QImage onScreen;
        QImage painted;
    } splashStep;

    platform::Timer* timer() const
    {
        return Screens().Form1->findChild<platform::Timer*>(QStringLiteral("Timer1"));
    }
    platform::ProgressBar* bar() const
    {
        return Screens().Form1->findAs<platform::ProgressBar>(QStringLiteral("ProgressBar1"));
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Screens().Form1->Timer1Timer();
    }

private slots:
    void initTestCase()
    {
        cwd = std::make_unique<testing::ScopedCurrentDir>(content.path());
        t = std::make_unique<testing::TestApp>();
        // As the program starts: the card goes on the screen as soon as its picture is
        // built, its captions are made while it is mapped, and the other screens (the
        // program's screens module) come once it is painted.
        createSplash(Screens(), [](TForm1& card) { card.setShown(true); });
        {
            TForm1* splash = Screens().Form1;
            showSplashFirst(*splash);
            SplashStep& s = splashStep;
            s.exposed = splash->windowHandle() && splash->windowHandle()->isExposed();
            s.othersBuilt = Screens().Form2 != nullptr || Screens().order.size() != 1;
            s.ticking = timer()->isTicking();
            s.position = bar()->position();
            s.onScreen = QGuiApplication::primaryScreen()
                             ->grabWindow(0, 156, 184, 705, 373)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
            s.painted = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        createScreensAfterSplash(Screens());
        // The tests deliver the ticks themselves.
        timer()->setEnabled(false);
    }
    void cleanupTestCase()
    {
        destroyScreens(Screens());
        t.reset();
    }

    // The toolkit's own dialogs (print, page set-up) speak Russian in a session with no
    // language of its own, and the session's language otherwise.
    void toolkitDialogsTranslated()
    {
        const QLocale::Language session = QLocale::system().language();
        if (session != QLocale::C && session != QLocale::Russian)
            QSKIP("the session has a language of its own");
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
        installTranslations();
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Печать"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"),
            QStringLiteral("Печать в файл (PDF)"));
    }

    // The card is on the display, drawn, before the next screen is built; the count waits
    // for the event loop.
    void splashOnTheScreenBeforeTheOtherScreens()
    {
        const SplashStep& s = splashStep;
        QVERIFY(s.exposed);
        QVERIFY(!s.othersBuilt);
        QVERIFY(!s.ticking);
        QCOMPARE(s.position, 0);
        QCOMPARE(s.onScreen.size(), s.painted.size());
        int differing = 0;
        for (int y = 0; y < s.painted.height(); ++y)
            for (int x = 0; x < s.painted.width(); ++x) {
                const QRgb a = s.onScreen.pixel(x, y);
                const QRgb b = s.painted.pixel(x, y);
                if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                        + qAbs(qBlue(a) - qBlue(b))
                    > 48)
                    ++differing;
            }
        const double share = double(differing) / (s.painted.width() * s.painted.height());
        QVERIFY2(share < 0.02,
            qPrintable(QStringLiteral("%1 % of the card differs from its "
                                      "picture on the display")
                           .arg(100 * share, 0, 'f', 1)));
    }

    // Without the module that makes browser views, a screen with one fails to build and
    // names the control's class, as the start-up error box shows it.
    void windowedKindWithoutItsModule()
    {
        using platform::WindowedKind;
        const platform::WindowedMaker made
            = platform::registerWindowedKind(WindowedKind::BrowserView, nullptr);
        QVERIFY(made);
        QString message;
        try {
            TForm17 viewer;
            presentation::build(viewer, TForm17::description());
        } catch (const platform::BuildError& e) {
            message = e.message();
        }
        platform::registerWindowedKind(WindowedKind::BrowserView, made);
        QCOMPARE(message, QStringLiteral("Class TWebBrowser not found"));
    }

    void registryInCreationOrder()
    {
        const QStringList expected{"Form1", "Form2", "Form6", "Form7", "Form9", "Form10", "Form11",
            "Form12", "Form13", "Form14", "Form15", "Form16", "Form17", "Form18", "Form19",
            "Form20", "Form21", "Form22", "Form23", "Form24", "Form25", "Form26", "Form27",
            "Form28", "Form29", "Form30", "Form31"};
        QStringList names;
        for (platform::Form* f : Screens().order) {
            names << f->name();
            QCOMPARE(Screens().find(f->name()), f);
            // Only the splash card is up while the others are created.
            QVERIFY2(f->isShown() == (f == Screens().Form1), qPrintable(f->name()));
        }
        QCOMPARE(names, expected);
        QCOMPARE(std::size_t(names.size()), kScreenCount);
        // Each entry of the list builds the screen of its own name and class, and stores it
        // in the registry's member of its own number: an entry wired to its neighbour's
        // class or member fails here, whatever the order above.
#define TEXTBOOK_CHECK_SCREEN(n)                                                                   \
    QVERIFY2(Screens().Form##n, "Form" #n);                                                        \
    QCOMPARE(                                                                                      \
        dynamic_cast<TForm##n*>(Screens().find(QStringLiteral("Form" #n))), Screens().Form##n);    \
    QCOMPARE(Screens().Form##n->name(), QStringLiteral("Form" #n));
        TEXTBOOK_SCREENS(TEXTBOOK_CHECK_SCREEN)
#undef TEXTBOOK_CHECK_SCREEN
        QCOMPARE(t->app->mainForm(), Screens().Form1);
        QCOMPARE(Screens().Form21->caption(), QStringLiteral("Лабораторная раюота №9"));
    }

    void splashLaidOut()
    {
        QVERIFY(testing::show(Screens().Form1));
        QCOMPARE(Screens().Form1->clientSize(), QSize(705, 373));
        QTRY_COMPARE(Screens().Form1->frameGeometry(), QRect(156, 184, 705, 373));
        QCOMPARE(Screens().Form1->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        QCOMPARE(
            Screens().Form1->findChild<platform::Timer*>(QStringLiteral("Timer1"))->interval(), 2);
    }

    void countThenHandOver()
    {
        ticks(99);
        QCOMPARE(bar()->position(), 99);
        QVERIFY(Screens().Form1->isShown());
        QVERIFY(!Screens().Form2->isShown());

        // The main menu is shown before the splash screen is hidden.
        QStringList order;
        auto c1 = connect(Screens().Form2, &platform::Form::shownChanged, this,
            [&](bool s) { order << (s ? "Form2 shown" : "Form2 hidden"); });
        auto c2 = connect(Screens().Form1, &platform::Form::shownChanged, this,
            [&](bool s) { order << (s ? "Form1 shown" : "Form1 hidden"); });
        ticks(1);
        disconnect(c1);
        disconnect(c2);
        QCOMPARE(order, (QStringList{"Form2 shown", "Form1 hidden"}));
        QCOMPARE(bar()->position(), 100);

        ticks(500);
        QCOMPARE(bar()->position(), 100);
        QVERIFY(!Screens().Form1->isShown());
        QVERIFY(Screens().Form2->isShown());
        QTRY_VERIFY(Screens().Form2->isActiveWindow());
    }

    void menuBackOneTickAfterItsClose()
    {
        QVERIFY(Screens().Form2->isShown());
        Screens().Form2->close();
        QVERIFY(!Screens().Form2->isShown());
        QVERIFY(!t->app->isTerminating());
        ticks(1);
        QVERIFY(Screens().Form2->isShown());
        QVERIFY(QTest::qWaitForWindowExposed(Screens().Form2));
        QVERIFY(!Screens().Form1->isShown());
        // With no window of the program focused, whether the window manager hands focus
        // back depends on the user's last input; the end-to-end tests click for real.
    }

    // After the hand-over nothing ticks while the main menu is up; a hidden menu wakes the
    // timer, whose next tick brings the menu back.
    void timerAtRestWhileTheMenuIsShown()
    {
        QVERIFY(Screens().Form2->isShown());
        timer()->setEnabled(true);
        QVERIFY(timer()->isEnabled());
        QVERIFY(!timer()->isTicking());
        Screens().Form2->close();
        QVERIFY(timer()->isTicking());
        QTRY_VERIFY(Screens().Form2->isShown());
        QVERIFY(!timer()->isTicking());
        QVERIFY(!Screens().Form1->isShown());
        QCOMPARE(bar()->position(), 100);
        timer()->setEnabled(false);
    }

    void contentScreenInFrontStaysInFront()
    {
        Screens().Form2->Label10Click();
        QVERIFY(Screens().Form17->isShown());
        QTRY_VERIFY(Screens().Form17->isActiveWindow());
        ticks(5);
        QTest::qWait(100);
        QVERIFY(Screens().Form17->isActiveWindow());
        // Hiding the active screen gives the main menu back.
        Screens().Form17->closeScreen();
        QTRY_VERIFY(Screens().Form2->isActiveWindow());
    }

    void closeDuringTheCountEnds()
    {
        Screens().Form2->setShown(false);
        bar()->setPosition(40);
        QVERIFY(testing::show(Screens().Form1));
        // The count runs in the event loop, as in the program, and the close comes in it.
        QVERIFY(timer()->setEnabled(true));
        QEventLoop loop;
        QTimer::singleShot(0, Screens().Form1, [] { Screens().Form1->close(); });
        // Only so that a loop which goes on does not hang the test.
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(t->app->isTerminating());
        // No further hand-over: the loop that delivers the ticks has ended with the close.
        QVERIFY(bar()->position() < 100);
        QVERIFY(!Screens().Form2->isShown());
        QVERIFY(!Screens().Form1->isShown());
        timer()->setEnabled(false);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
