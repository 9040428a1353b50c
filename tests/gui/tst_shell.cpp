// Start-up and the splash screen: the registry, the count of ticks, the hand-over to the
// main menu and the menu's return, and a close of the main window during the count.
#include "AllScreens.h"
#include "Builder.h"
#include "ProgressBar.h"
#include "ScreenRegistry.h"
#include "Startup.h"
#include "TestSupport.h"
#include "Timer.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

class TestShell : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TestApp> t;
    QTemporaryDir content;
    std::unique_ptr<testing::ScopedCurrentDir> cwd;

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
        createScreens(Screens());
        // The tests deliver the ticks themselves.
        Screens().Form1->findChild<platform::Timer*>(QStringLiteral("Timer1"))->setEnabled(false);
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

    void registryInCreationOrder()
    {
        const QStringList expected{
            "Form1",  "Form2",  "Form6",  "Form7",  "Form9",  "Form10", "Form11",
            "Form12", "Form13", "Form14", "Form15", "Form16", "Form17", "Form18",
            "Form19", "Form20", "Form21", "Form22", "Form23", "Form24", "Form25",
            "Form26", "Form27", "Form28", "Form29", "Form30", "Form31"};
        QStringList names;
        for (platform::Form* f : Screens().order) {
            names << f->name();
            QCOMPARE(Screens().find(f->name()), f);
            QVERIFY2(!f->isShown(), qPrintable(f->name()));
        }
        QCOMPARE(names, expected);
        QCOMPARE(t->app->mainForm(), Screens().Form1);
        QCOMPARE(Screens().Form21->caption(), QStringLiteral("Лабораторная раюота №9"));
    }

    void splashLaidOut()
    {
        Screens().Form1->setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(Screens().Form1));
        QCOMPARE(Screens().Form1->clientSize(), QSize(705, 373));
        QTRY_COMPARE(Screens().Form1->frameGeometry(), QRect(156, 184, 705, 373));
        QCOMPARE(Screens().Form1->windowFlags() & Qt::FramelessWindowHint,
                 Qt::FramelessWindowHint);
        QCOMPARE(Screens().Form1->findChild<platform::Timer*>(QStringLiteral("Timer1"))->interval(),
                 2);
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
        Screens().Form1->setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(Screens().Form1));
        Screens().Form1->close();
        QVERIFY(t->app->isTerminating());
        // No further hand-over: the program is ending.
        QVERIFY(!Screens().Form2->isShown());
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
