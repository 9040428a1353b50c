// Fitting screens to the display: the wide-screen scale at creation, the load-time
// resolution scaling, and the align rule that puts every visible full-screen screen on the
// work area, frame included.
#include "core/desktop/Desktop.h"
#include "core/forms/Control.h"
#include "core/forms/ProgressBar.h"
#include "core/math/Scaling.h"
#include "core/presentation/Placement.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "screens/Unit17.h"
#include "shell/Unit2.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"
#include "web/BrowserComforts.h"
#include "web/BrowserFind.h"
#include "web/BrowserView.h"

#include <QWebEngineView>

#include <QFontMetrics>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Current box of a named control. The name must exist on the form, since the result of find is
// used unchecked.
QRect box(platform::Form* f, const char* control)
{
    return f->find(QString::fromLatin1(control))->bounds();
}
// Character height of a named control's font, under the same precondition as box.
int fontHeight(platform::Form* f, const char* control)
{
    return f->find(QString::fromLatin1(control))->font().charHeight();
}
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
    QTemporaryDir content;

    // Builds every screen on a desktop of the given width and resolution.
    struct Session : testing::ScreensFixture {
        // The desktop values are set before installPlacement, so placement starts from the
        // simulated display. A height of 0 sets no height limit: width 1920 alone gives a menu
        // 1876 wide, while 1920 x 1080 gives 1407.
        explicit Session(
            int width, int dpi = 96, QRect area = QRect(0, 0, 1920, 1040), int height = 0)
            : ScreensFixture(QDir::currentPath(), [=](testing::TestApp& app) {
                app.desktop.width = width;
                app.desktop.height = height;
                app.desktop.dpi = dpi;
                app.desktop.area = area;
                presentation::installPlacement(*app.app);
            })
        {
        }
    };

private slots:
    // Session passes the current directory on as its content path, so it has to be set before the
    // first Session is built.
    void initTestCase() { QDir::setCurrent(content.path()); }

    void wideDisplayEnlargesTheScalingScreens()
    {
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        TForm2* menu = Screens().Form2;
        // The expected sizes fit a factor in whole percent: 1920 / 1024 is 187.5 %, taken as 188
        // %, and 998 x 711 becomes 1876.2 x 1336.7, rounded to 1876 x 1337.
        QCOMPARE(menu->clientSize(), QSize(1876, 1337));
        // The edges are scaled, not the width. The design box starts at 45 and is 252 wide: 45
        // becomes 84.6, so 85, and the right edge 297 becomes 558.4, so 558, which leaves 473.
        // Scaling 252 by itself would give 474.
        QCOMPARE(box(menu, "Image14"), QRect(85, 316, 473, 94));
        QCOMPARE(fontHeight(menu, "Label3"), 51);
        QCOMPARE(fontHeight(menu, "Label12"), 31);
        // Only the top-left corner follows the scale; the label's size comes from its text.
        QCOMPARE(box(menu, "Label3").topLeft(), QPoint(154, 327));
        // Labels fit their text in the new font.
        const QFontMetrics fm(menu->find(QStringLiteral("Label3"))->font().toQFont());
        QCOMPARE(
            box(menu, "Label3").width(), fm.horizontalAdvance(QStringLiteral("Тезисы лекций")));

        // Hidden controls are scaled too; the window keeps its designed place.
        platform::Form* author = Screens().Form11;
        QCOMPARE(author->clientSize(), QSize(1293, 838));
        QCOMPARE(author->designedPosition(), QPoint(209, 139));
        QCOMPARE(fontHeight(author, "Label14"), 40);
        QCOMPARE(box(author, "Label14").topLeft(), QPoint(1072, 743));

        // Never enlarged: the splash screen and the presentations screen.
        QCOMPARE(Screens().Form1->clientSize(), QSize(705, 373));
        QCOMPARE(fontHeight(Screens().Form1, "Label2"), 64);
        // This screen is compared by its outer size, frame included, unlike the client sizes
        // above.
        QCOMPARE(Screens().Form31->outerSize(), QSize(1024, 728));
    }

    // A wide display enlarges only as far as the design display still fits its height.
    void wideDisplaysEnlargeNoFurtherThanTheirHeight_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<QSize>("menuClient");
        QTest::addColumn<QSize>("authorClient");
        // The width alone would allow 133 %, but the height of 768 leaves no room to grow, so the
        // design sizes stay.
        QTest::newRow("1366x768") << QSize(1366, 768) << QSize(998, 711) << QSize(688, 446);
        // Here the height decides: 1080 / 768 is 140.6 %, taken as 141 %, and 998 becomes 1407.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1407, 1003) << QSize(970, 629);
        // Here the width decides: 1280 / 1024 is 125 %, less than the 133 % the height would
        // allow, and 998 becomes 1247.5, rounded to 1248.
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QSize(1248, 889) << QSize(860, 558);
    }
    void wideDisplaysEnlargeNoFurtherThanTheirHeight()
    {
        QFETCH(QSize, display);
        QFETCH(QSize, menuClient);
        QFETCH(QSize, authorClient);
        // The work area is 40 pixels shorter than the display, yet the expected factors follow the
        // full display height: 1040 / 768 would give only 135 %, not 141 %.
        Session s(display.width(), 96, QRect(0, 0, display.width(), display.height() - 40),
            display.height());
        QVERIFY2(s.ready(), qPrintable(s.error()));
        QCOMPARE(Screens().Form2->clientSize(), menuClient);
        QCOMPARE(Screens().Form11->clientSize(), authorClient);
    }

    void widthsUpToTheDesignWidthChangeNothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        // The widest display that still changes nothing: 1029 / 1024 is 100.49 %, which rounds to
        // 100 %, while 1030 would already round to 101 %.
        QTest::newRow("1029") << 1029;
    }
    void widthsUpToTheDesignWidthChangeNothing()
    {
        QFETCH(int, width);
        Session s(width);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        QCOMPARE(Screens().Form2->clientSize(), QSize(998, 711));
        QCOMPARE(box(Screens().Form2, "Image14"), QRect(45, 168, 252, 50));
        QCOMPARE(Screens().Form11->clientSize(), QSize(688, 446));
    }

    void higherResolutionScalesByTheScreenFontsTextHeight()
    {
        Session s(1024, 120);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(14);
        const int t = QFontMetrics(f).height();
        QCOMPARE(Screens().Form1->screenFont().charHeight(), 14);
        if (t == 13)
            QSKIP("the screen font has the design text height at 120 dpi too");
        using presentation::MulDiv;
        QCOMPARE(Screens().Form1->clientSize(), QSize(MulDiv(705, t, 13), MulDiv(373, t, 13)));
        QCOMPARE(Screens().Form11->clientSize(), QSize(MulDiv(688, t, 13), MulDiv(446, t, 13)));
        // A window laid out by its outer size grows with its contents.
        QCOMPARE(Screens().Form31->outerSize(), QSize(MulDiv(1024, t, 13), MulDiv(728, t, 13)));
    }

    // A page's script dialog while its screen is hidden gives the screen a native window
    // before it was ever shown; shown, it is still placed by its frame.
    void nativeWindowMadeWhileHiddenIsPlacedByItsFrame()
    {
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        TForm17* f = Screens().Form17;
        // Asking for the window id forces Qt to create the native window while the form is still
        // hidden.
        f->winId();
        Screens().Form2->setShown(true);
        Screens().Form2->Label10Click();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
        // geometry leaves out the frame, so its top lies below the work area's top by the height
        // of the title bar.
        QVERIFY(f->geometry().top() > s.t.desktop.area.top()); // the title bar is in sight
        // Gives a late move by the window manager or by another pass time to show up before the
        // frame is compared again.
        QTest::qWait(300);
        QCOMPARE(f->frameGeometry(), s.t.desktop.area);
    }

    void fullScreenScreensShareTheWorkArea()
    {
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        const QRect area = s.t.desktop.area;
        Screens().Form2->setShown(true);
        Screens().Form2->Label10Click();
        QVERIFY(QTest::qWaitForWindowExposed(Screens().Form17));
        QTRY_COMPARE(Screens().Form2->frameGeometry(), area);
        QTRY_COMPARE(Screens().Form17->frameGeometry(), area);
        // Controls keep their creation-time boxes; only the backdrop follows the window.
        QCOMPARE(box(Screens().Form2, "Image14"), QRect(85, 316, 473, 94));
        // The backdrop fills the client area of the placed window, which is not the creation-time
        // client size of 1876 x 1337.
        QCOMPARE(box(Screens().Form2, "Image1"), Screens().Form2->clientRect());

        Screens().Form17->closeScreen();
        // Closing the upper screen must bring the menu forward again without shifting its frame.
        QTRY_VERIFY(Screens().Form2->isActiveWindow());
        QCOMPARE(Screens().Form2->frameGeometry(), area);
    }

    void movedTaskbarMovesEveryVisibleScreen()
    {
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        Screens().Form2->setShown(true);
        QVERIFY(testing::show(Screens().Form11));
        QTRY_COMPARE(Screens().Form2->frameGeometry(), s.t.desktop.area);
        // Recorded before the work area moves, as the reference for a screen that must not follow
        // it.
        const QRect authorFrame = Screens().Form11->frameGeometry();
        // A panel 60 pixels wide on the left and none at the bottom, so both the origin and the
        // size of the work area change.
        const QRect leftPanel(60, 0, 1860, 1080);
        s.t.desktop.moveWorkArea(leftPanel);
        QTRY_COMPARE(Screens().Form2->frameGeometry(), leftPanel);
        QCOMPARE(box(Screens().Form2, "Image14"), QRect(85, 316, 473, 94));
        QCOMPARE(box(Screens().Form2, "Image1").size(), Screens().Form2->clientSize());
        // The author page is not a full-screen screen: it stays.
        QCOMPARE(Screens().Form11->frameGeometry(), authorFrame);
        // A hidden screen takes the new work area when next shown.
        Screens().Form2->Label3Click();
        QTRY_COMPARE(Screens().Form16->frameGeometry(), leftPanel);
    }

    // Whatever the work area, a page takes the whole client area right and below its laid-out
    // left and top, so that it reflows and its scroll bar lies inside the window; a clip is
    // cut to the client area. The laid-out box itself is kept.
    void browserViewsFillAndTheVideoPanelIsCut_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("fills");
        QTest::newRow("document viewer") << "Form17"
                                         << "WebBrowser1" << true;
        QTest::newRow("viewer whose page starts above the client area") << "Form6"
                                                                        << "WebBrowser1" << true;
        QTest::newRow("lecture theses") << "Form16"
                                        << "WebBrowser1" << true;
        QTest::newRow("video panel") << "Form29"
                                     << "pnl1" << false;
    }
    void browserViewsFillAndTheVideoPanelIsCut()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(bool, fills);
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        platform::Form* f = Screens().find(form);
        platform::Control* c = f->find(control);
        const QRect box = c->layoutBounds();
        auto expect = [&] {
            const QRect client = f->clientRect();
            const int below = client.bottom() + 1 - box.top();
            const QRect want = fills
                ? QRect(box.topLeft(), QSize(client.right() + 1 - box.left(), below))
                : QRect(box.topLeft(),
                    QSize(qMin(box.width(), client.right() + 1 - box.left()), below));
            if (!fills)
                QVERIFY2(box.bottom() > client.bottom(), "the box must reach past the client area");
            QTRY_COMPARE(c->widget()->geometry(), want);
            QCOMPARE(c->shownBounds(), want);
            QCOMPARE(c->layoutBounds(), box);
        };
        QVERIFY(testing::show(f));
        QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
        expect();
        s.t.desktop.moveWorkArea(QRect(0, 0, 1920, 700));
        QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
        expect();
        s.t.desktop.moveWorkArea(QRect(0, 0, 1920, 1040));
        QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
        expect();
        f->setShown(false);
    }

    // A viewer the reader sizes or tiles beside another program stays so: the align rule
    // leaves it, its page takes the new client area, its back button keeps its place; it
    // cannot be made smaller than its back button beside a column of text; maximised again,
    // it is on the work area.
    void readerSizedViewerStays_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("back");
        QTest::newRow("document viewer") << "Form17"
                                         << "image3";
        QTest::newRow("lecture theses") << "Form16"
                                        << "Image13";
    }
    void readerSizedViewerStays()
    {
        QFETCH(QString, form);
        QFETCH(QString, back);
        Session s(1920, 96, QRect(0, 0, 1920, 1040), 1080);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        platform::Form* f = Screens().find(form);
        QVERIFY(f->userResizable());
        QVERIFY(testing::show(f));
        QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
        const QRect backBox = f->find(back)->bounds();
        // Half the display, as a window manager tiles it.
        const QMargins m = f->frameMarginsKnown();
        const QRect half(
            m.left(), m.top(), 960 - m.left() - m.right(), 1040 - m.top() - m.bottom());
        f->windowHandle()->setGeometry(half);
        QTRY_COMPARE(f->frameGeometry(), QRect(0, 0, 960, 1040));
        QTRY_VERIFY(f->userSized());
        platform::Control* view = f->find(QStringLiteral("WebBrowser1"));
        QTRY_COMPARE(view->widget()->geometry().right(), f->clientRect().right());
        QCOMPARE(view->widget()->geometry().bottom(), f->clientRect().bottom());
        QCOMPARE(f->find(back)->bounds(), backBox);
        // Another screen shown and hidden: the tiled viewer is left where it is.
        QVERIFY(testing::show(Screens().Form11));
        Screens().Form11->setShown(false);
        QTest::qWait(100);
        QCOMPARE(f->frameGeometry(), QRect(0, 0, 960, 1040));
        // The smallest it gets still shows the back button beside a column of text.
        QVERIFY(f->minimumWidth() > backBox.right());
        QVERIFY(f->minimumWidth() < 960);
        // Maximised, the window manager takes the borders off the frame, which the toolkit
        // learns of a moment later: the client area is what shows it is on the work area.
        f->showMaximized();
        const QRect area = s.t.desktop.area;
        QTRY_VERIFY(
            f->frameGeometry().contains(area) && qAbs(f->geometry().width() - area.width()) <= 2);
        QTRY_VERIFY(!f->userSized());
        f->showNormal();
        f->setShown(false);
    }

    // Every page is drawn at the display's one factor: the load-time factor times the capped
    // wide-screen percentage; the reader's text size stays the usual one; the find bar's text
    // grows by the same factor.
    void pagesZoomByTheDisplaysFactor_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("1024 x 768: as laid out") << 1024 << 768 << 1.0;
        QTest::newRow("1366 x 768: the height allows no more") << 1366 << 768 << 1.0;
        QTest::newRow("1920 x 1080") << 1920 << 1080 << 1.41;
        QTest::newRow("2560 x 1440") << 2560 << 1440 << 1.88;
    }
    void pagesZoomByTheDisplaysFactor()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qreal, factor);
        Session s(width, 96, QRect(0, 0, width, height - 40), height);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        int views = 0;
        for (platform::Form* f : Screens().order)
            for (const auto& c : f->controls())
                if (auto* v = dynamic_cast<platform::BrowserView*>(c.get())) {
                    ++views;
                    QCOMPARE(v->view()->zoomFactor(), factor);
                    QCOMPARE(v->comforts()->zoomFactor(), 1.0);
                    // The find bar's text, and the bar with it, at the same factor.
                    QVERIFY(qAbs(v->comforts()->findBar()->font().pointSizeF()
                                - QApplication::font().pointSizeF() * factor)
                        < 0.01);
                }
        QCOMPARE(views, int(std::size(screens::Viewers)) + 1);
    }

    // Strips span the client area's width; a backdrop covers the client area in the
    // proportions it was laid out with, cut where the window's shape differs.
    void stripsSpanAndBackdropsCover_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::newRow("viewer's strip") << "Form17"
                                        << "image2";
        QTest::newRow("theses' strip") << "Form16"
                                       << "Image1";
        QTest::newRow("main menu's backdrop") << "Form2"
                                              << "Image1";
        QTest::newRow("video lessons' backdrop") << "Form29"
                                                 << "image4";
    }
    void stripsSpanAndBackdropsCover()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        platform::Form* f = Screens().find(form);
        auto* p = f->findAs<platform::Picture>(control);
        QVERIFY(p);
        QVERIFY(testing::show(f));
        QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
        const QRect client = f->clientRect();
        if (p->align() == platform::Align::Client) {
            const QRect cover = p->coverRect();
            QCOMPARE(cover.topLeft(), client.topLeft());
            QVERIFY(cover.width() >= client.width() && cover.height() >= client.height());
            QVERIFY(cover.width() == client.width() || cover.height() == client.height());
            const QSize laid = p->laidOutSize();
            QVERIFY(
                qAbs(double(cover.width()) / cover.height() - double(laid.width()) / laid.height())
                < 0.01);
        } else {
            QCOMPARE(p->bounds().left(), 0);
            QVERIFY(p->bounds().right() >= client.right());
            QCOMPARE(p->bounds().width(),
                qMax(p->layoutBounds().width(), client.width() - p->bounds().left()));
            QCOMPARE(p->bounds().height(), p->layoutBounds().height());
        }
        f->setShown(false);
    }

    // What shows a screen restores it when the window manager has minimised it.
    void minimisedScreensComeBackWhenAskedFor_data()
    {
        QTest::addColumn<QString>("target");
        // Selects the branch of the open lambda below: 0 a menu caption, 1 the menu command N2, 2
        // a tick of the splash screen.
        QTest::addColumn<int>("opener");
        QTest::newRow("main menu caption") << "Form17" << 0;
        QTest::newRow("\"Об Авторе\"") << "Form11" << 1;
        QTest::newRow("splash screen's tick") << "Form2" << 2;
    }
    void minimisedScreensComeBackWhenAskedFor()
    {
        QFETCH(QString, target);
        QFETCH(int, opener);
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        TForm2* menu = Screens().Form2;
        auto open = [&] {
            if (opener == 0) {
                menu->Label10Click();
            } else if (opener == 1) {
                menu->N2Click();
            } else {
                auto* bar = Screens().Form1->findAs<platform::ProgressBar>(
                    QStringLiteral("ProgressBar1"));
                // Puts the bar just short of its end, so that a single tick called by hand is
                // enough to open the menu.
                bar->setPosition(99);
                Screens().Form1->Timer1Timer();
            }
        };
        Screens().Form1->setShown(true);
        // When the splash opens the menu, the menu itself is the target and must not be on display
        // beforehand.
        if (opener != 2)
            menu->setShown(true);
        open();
        platform::Form* f = Screens().find(target);
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Or-ing the flag in keeps any other window state, as a minimise by the user would.
        f->setWindowState(f->windowState() | Qt::WindowMinimized); // the minimise command
        QTRY_VERIFY(!f->isActiveWindow());
        QTRY_VERIFY(f->isMinimizedState());
        // Brings the opener back to the front, so the second open starts from the screen a user
        // would be acting on.
        if (opener != 2)
            menu->activateWindow();
        else
            Screens().Form1->setShown(true);
        open();
        QTRY_VERIFY(!f->isMinimizedState());
        QTRY_VERIFY(f->isActiveWindow());
        // Only client-aligned screens are tied to the work area; the others are merely required to
        // be restored and active.
        if (f->formAlign() == platform::Align::Client)
            QTRY_COMPARE(f->frameGeometry(), s.t.desktop.area);
    }

    void draggedMenuIsPutBackByTheNextPass()
    {
        Session s(1920);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        QVERIFY(testing::show(Screens().Form2));
        QTRY_COMPARE(Screens().Form2->frameGeometry(), s.t.desktop.area);
        Screens().Form2->move(300, 200);
        QTRY_COMPARE(Screens().Form2->frameGeometry().topLeft(), QPoint(300, 200));
        QTest::qWait(200);
        QCOMPARE(Screens().Form2->frameGeometry().topLeft(), QPoint(300, 200));
        Screens().Form2->Label28Click();
        QTRY_COMPARE(Screens().Form2->frameGeometry(), s.t.desktop.area);
        // The presentations screen, laid out at 0, 8 for a 1024 x 768 display, opens centred
        // on this one's work area.
        QTRY_COMPARE(Screens().Form31->frameGeometry(),
            QRect(QPoint((1920 - 1024) / 2, (1040 - 728) / 2), QSize(1024, 728)));
    }

    // Which work area the desktop's published ones give the primary display.
    void workAreaFromWhatTheDesktopPublishes_data()
    {
        QTest::addColumn<QVector<QRect>>("perMonitor");
        QTest::addColumn<QRect>("desktopWide"); // null: not published
        QTest::addColumn<QRect>("expected");
        // Spans the whole primary display, so a result equal to it shows that no published area
        // was used.
        const QRect toolkits(0, 0, 1920, 1080); // what the toolkit says with two monitors
        QTest::newRow("desktop-wide, cut to the primary of two monitors")
            << QVector<QRect>{} << QRect(0, 0, 3200, 1040) << QRect(0, 0, 1920, 1040);
        // The primary's entry is second in the list, so it has to be found by where it lies, not
        // by its index. The desktop-wide area is given as well and loses to it.
        QTest::newRow("per monitor: the primary's")
            << QVector<QRect>{QRect(1920, 0, 1280, 1024), QRect(0, 32, 1920, 1048)}
            << QRect(0, 0, 3200, 1024) << QRect(0, 32, 1920, 1048);
        // The part on the primary is kept: 3200 is cut to 1920, while the top of 32 and the height
        // of 992 stay.
        QTest::newRow("per monitor, reaching past the primary")
            << QVector<QRect>{QRect(0, 32, 3200, 992)} << QRect() << QRect(0, 32, 1920, 992);
        QTest::newRow("nothing published") << QVector<QRect>{} << QRect() << toolkits;
        QTest::newRow("desktop-wide off the primary")
            << QVector<QRect>{} << QRect(1920, 0, 1280, 1024) << toolkits;
    }
    void workAreaFromWhatTheDesktopPublishes()
    {
        QFETCH(QVector<QRect>, perMonitor);
        QFETCH(QRect, desktopWide);
        QFETCH(QRect, expected);
        // A null rectangle in the table becomes an absent value, which is how chooseWorkArea is
        // told that nothing was published.
        const std::optional<QRect> wide
            = desktopWide.isNull() ? std::nullopt : std::optional<QRect>(desktopWide);
        QCOMPARE(platform::chooseWorkArea(
                     QRect(0, 0, 1920, 1080), perMonitor, wide, QRect(0, 0, 1920, 1080)),
            expected);
    }

    void perMonitorWorkAreaOfTheRealDesktop()
    {
        platform::QtDesktop real;
        QSignalSpy changed(&real, &platform::Desktop::workAreaChanged);
        // Runs xprop on the root window and succeeds only if it ends within five seconds with exit
        // code 0.
        auto xprop = [](const QStringList& args) {
            QProcess p;
            p.start(QStringLiteral("xprop"), QStringList{QStringLiteral("-root")} + args);
            return p.waitForFinished(5000) && p.exitCode() == 0;
        };
        // Kept so that the last comparison can show that removing the property restores the former
        // area.
        const QRect before = real.workArea();
        // Publishes four 32-bit numbers, read as left, top, width and height, in the way a desktop
        // announces its per-monitor areas.
        QVERIFY(xprop(
            {"-f", "_GTK_WORKAREAS_D0", "32c", "-set", "_GTK_WORKAREAS_D0", "0, 30, 1920, 1010"}));
        QTRY_VERIFY(changed.count() > 0);
        QCOMPARE(real.workArea(), QRect(0, 30, 1920, 1010));
        // Drops the signals of the first change, so that the next wait can only be satisfied by
        // the removal.
        changed.clear();
        QVERIFY(xprop({"-remove", "_GTK_WORKAREAS_D0"}));
        QTRY_VERIFY(changed.count() > 0);
        QCOMPARE(real.workArea(), before);
    }

    void realDesktopWorkArea()
    {
        // The window manager of this display keeps a 40-pixel panel at the bottom.
        platform::QtDesktop real;
        QCOMPARE(real.workArea().height(), real.displays().value(0).height() - 40);
        // The simulated desktop takes over the real work area, so the frame compared below is one
        // this window manager can really grant.
        Session s(real.primaryWidth(), 96, real.workArea());
        QVERIFY2(s.ready(), qPrintable(s.error()));
        QVERIFY(testing::show(Screens().Form2));
        QTRY_COMPARE(Screens().Form2->frameGeometry(), real.workArea());
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
