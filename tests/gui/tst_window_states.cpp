// A screen closed while it was minimised (by its own minimise box, or the presentations
// screen's own minimise around a slide show the window manager carried out late) comes back
// in front when it is shown again, not as an icon.
#include "core/presentation/Builder.h"
#include "screens/Unit31.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QWindow>
#include <QtTest>

namespace {
// The window's state as the window manager keeps it (ICCCM WM_STATE): "Iconic", "Normal".
QString wmState(const QWidget& w)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {"-id", QString::number(w.winId()), "WM_STATE"});
    p.waitForFinished(5000);
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    return out.section(QStringLiteral("window state: "), 1)
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}
} // namespace

class TestWindowStates : public QObject {
    Q_OBJECT

private slots:
    void shownAgainAfterAMinimisedClose()
    {
        testing::TestApp t;
        // A main window of the program's own, as the main menu is (closing it would end the
        // program); it has the focus while the screen is an icon.
        platform::Form mainWindow{QStringLiteral("Form1")};
        mainWindow.setClientSize(QSize(200, 100));
        mainWindow.setShown(true);
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        TForm31 form;
        presentation::build(form, TForm31::description());
        QVERIFY(testing::show(&form));

        form.setWindowState(form.windowState() | Qt::WindowMinimized); // the minimise box
        QTRY_COMPARE(wmState(form), QStringLiteral("Iconic"));
        form.close(); // the close command of its taskbar entry
        QTRY_VERIFY(!form.isShown());

        form.setShown(true);
        QVERIFY(!form.isMinimizedState());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.isActiveWindow());
        QCOMPARE(wmState(form), QStringLiteral("Normal"));
        QVERIFY(!form.isMinimizedState());
        QVERIFY(t.report.texts.isEmpty());
    }
};

QTEST_MAIN(TestWindowStates)
#include "tst_window_states.moc"
