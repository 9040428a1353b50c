// Our GUI layer: what graphic controls paint and where they take the mouse, the error
// report's text, the bar, the timer and the visibility rules of forms.
#include "core/forms/Form.h"
#include "core/forms/ProgressBar.h"
#include "core/forms/Timer.h"
#include "core/presentation/Builder.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <stdexcept>

using namespace presentation;

namespace {
// A 20 x 10 picture: left half red, right half green.
QImage halves()
{
    // RGB32 carries no alpha, so the halves cover whatever lies beneath them when painted.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The painter is a temporary that dies at the end of this statement, so painting has ended
    // before the image is returned.
    QPainter(&img).fillRect(10, 0, 10, 10, Qt::green);
    return img;
}

// A form whose handlers do little but count, so a test can read off how often a control reacted.
// The handlers are bound through the member pointers in clickControls, which is why they take no
// arguments and must be public.
class Fixture final : public platform::Form {
public:
    Fixture()
        : Form(QStringLiteral("Fixture"))
    {
        // Without a border the window has no frame of its own. These values repeat those in
        // clickScreen.
        setBorderStyle(platform::BorderStyle::None);
        setClientSize(QSize(200, 100));
        setDesignedPosition(QPoint(10, 10));
    }
    void LabelClick() { ++clicks; }
    void PlateClick() { ++plateClicks; }
    void LabelDblClick() { ++dblClicks; }
    // The hand is set nowhere else, neither here nor in clickControls, so until a mouse move
    // reaches the label its cursor stays at the default.
    void LabelMove() { control(QStringLiteral("Label1"))->setCursor(platform::Cursor::HandPoint); }
    platform::Control* control(const QString& n) { return find(n); }
    int clicks = 0;
    int plateClicks = 0;
    int dblClicks = 0;
};

// The control descriptions keep a pointer to this font. It must stay at namespace scope: a
// constexpr array can hold only the address of an object with static storage.
constexpr FontDescription Caption{"MS Sans Serif", -16, ColorName::Blue, 0, Charset::Default};
// clang-format off
constexpr ControlDescription<Fixture> clickControls[] = {
    {.name = "Plate", .kind = ControlKind::Picture, .bounds = {0, 0, 200, 60},
     .picture = PictureAsset::ButtonPlate, .flags = Stretch},
    {.name = "Label1", .kind = ControlKind::Label, .bounds = {20, 20, 150, 30},
     .caption = "Тема", .font = &Caption, .flags = Transparent,
     .onClick = &Fixture::LabelClick, .onDblClick = &Fixture::LabelDblClick,
     .onMouseMove = &Fixture::LabelMove},
    {.name = "Hidden", .kind = ControlKind::Label, .bounds = {0, 70, 100, 20},
     .caption = "Скрытая", .font = &Caption, .flags = Hidden, .onClick = &Fixture::PlateClick},
};
// clang-format on
constexpr ScreenDescription<Fixture> clickScreen{.name = "Fixture",
    .className = "TFixture",
    .caption = "Fixture",
    .borderStyle = BorderStyle::None,
    .position = {10, 10},
    .size = {200, 100},
    .controls = clickControls};

QColor pixel(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}
} // namespace

// Each slot with a _data partner runs once per row of it. Tests that use forms create the TestApp
// first and the forms after it, so the forms are destroyed while the application still exists;
// keep that order in new tests.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // The rows fit a rule on the code of the last character: up to '.' (0x2E) the text stays as it
    // is, above it a full stop is added. Space, '!', ')', ',' and '-' lie below; '/' (0x2F) is the
    // first above, and digits and letters follow.
    void fullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("letter") << "No MCI device open" << "No MCI device open.";
        QTest::newRow("cyrillic") << "Файл не найден" << "Файл не найден.";
        QTest::newRow("full stop kept") << "Done." << "Done.";
        QTest::newRow("blank") << "Trailing " << "Trailing ";
        QTest::newRow("exclamation") << "Oh!" << "Oh!";
        QTest::newRow("parenthesis") << "(code 5)" << "(code 5)";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("slash is above") << "a/" << "a/.";
        QTest::newRow("digit") << "code 263" << "code 263.";
        // There is no last character to look at, and no lone full stop may come out.
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void fullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::withFullStop(message), shown);
    }

    void errorsReachTheReport()
    {
        testing::TestApp t;
        // The exception must end inside run(): one that escaped would fail the test here instead
        // of becoming a report.
        t.app->run([] { throw platform::Error(QStringLiteral("No MCI device open")); });
        bool after = false;
        // A second run shows that a reported error does not keep later work from running.
        t.app->run([&] { after = true; });
        QCOMPARE(t.report.texts, QStringList{QStringLiteral("No MCI device open.")});
        // value(0) gives an empty string for an empty list, where indexing would be out of range.
        QCOMPARE(t.report.captions.value(0), t.app->title());
        QVERIFY(after);
    }

    void titleFromExecutable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/textbook3d"
                               << "Textbook3d";
        // Upper case is not just kept: the first letter stays large and the rest are lowered, so
        // TEXTBOOK3D gives Textbook3d.
        QTest::newRow("upper case") << "/opt/TEXTBOOK3D"
                                    << "Textbook3d";
        QTest::newRow("extension dropped") << "/x/Book.bin"
                                           << "Book";
    }
    void titleFromExecutable()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(platform::Application::titleFromPath(path), title);
    }

    void labelClickBoxIsItsText()
    {
        testing::TestApp t;
        Fixture f;
        build(f, clickScreen);
        QVERIFY(testing::show(&f));
        auto* label = f.findAs<platform::Label>(QStringLiteral("Label1"));
        // Read after showing, once the label has its final size. With a width below 100 the right
        // edge is at most x 118, so the point 20 to its right, clicked further down, is at most
        // 138. That is still inside the laid-out box, which ends at 169, and so shows that the
        // click box shrank with the text.
        const QRect box = label->bounds();
        // The label sized itself to "Тема" in its font: narrower than the 150 laid out.
        QVERIFY(box.width() < 100);
        QCOMPARE(box.topLeft(), QPoint(20, 20));
        QWidget* client = f.clientWidget();
        QTest::mouseClick(client, Qt::LeftButton, {}, box.center());
        QCOMPARE(f.clicks, 1);
        // On the plate beside the caption, and on a hidden label: nothing.
        QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(box.right() + 20, box.center().y()));
        // This point is inside the hidden label's box, x 0 to 99 and y 70 to 89, and below the
        // plate, which ends at y 59.
        QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(10, 80));
        QCOMPARE(f.clicks, 1);
        // PlateClick is bound to the hidden label, not to the plate, which has no click handler. A
        // count here would mean that a hidden control took the mouse.
        QCOMPARE(f.plateClicks, 0);
        f.setShown(false);
    }

    // The second press of a double click is no click; but a double click whose release went
    // to another window (the click opened one) must not cost the next click its release.
    void doubleClickAndTheNextClick()
    {
        testing::TestApp t;
        Fixture f;
        build(f, clickScreen);
        QVERIFY(testing::show(&f));
        QWidget* client = f.clientWidget();
        const QPoint at = f.find(QStringLiteral("Label1"))->bounds().center();
        // Events are built by hand because a double click without its release is needed, which the
        // QTest helpers do not give. The held buttons are those after the event, hence none on a
        // release. sendEvent delivers at once, so counts can be compared without waiting.
        auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, at, client->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
            QApplication::sendEvent(client, &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
        // The first press and release make the one click; the release after the double click adds
        // none.
        QCOMPARE(f.clicks, 1);
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        send(QEvent::MouseButtonDblClick); // its release goes elsewhere
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        // One click from the first sequence, one from the press and release after it, and one from
        // the last pair. If the missing release left the form still waiting to swallow one, the
        // last click would be lost and this would be 2.
        QCOMPARE(f.clicks, 3);
        f.setShown(false);
    }

    // Two quick presses at one place of the display are a double click only in one window.
    // A click that hides a screen, then at once one at the same place on the screen that
    // came forward (the back buttons of two screens lie there): the second is a click.
    void doubleClickIsTwoPressesInOneWindow_data()
    {
        QTest::addColumn<bool>("otherWindow");
        QTest::newRow("one window") << false;
        QTest::newRow("the window that came forward") << true;
    }
    void doubleClickIsTwoPressesInOneWindow()
    {
        QFETCH(bool, otherWindow);
        testing::TestApp t;
        Fixture first;
        Fixture second;
        build(first, clickScreen);
        build(second, clickScreen);
        // The second form is already up when the first is shown, so hiding the first leaves it
        // ready at the same place.
        second.setShown(true);
        QVERIFY(testing::show(&first));
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        // The click position is worked out from the first form alone; equal geometry is what makes
        // it hit the label of the second too.
        QCOMPARE(first.windowHandle()->geometry(), second.windowHandle()->geometry());
        const QPoint at = first.clientWidget()->mapTo(
            &first, first.control(QStringLiteral("Label1"))->bounds().center());
        // The click goes to the QWindow, not the widget, so it passes through Qt's own
        // double-click detection. Events sent straight to a widget would bypass what is tested
        // here.
        QTest::mouseClick(first.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(first.clicks, 1);
        if (otherWindow)
            first.setShown(false);
        Fixture& target = otherWindow ? second : first;
        // The test clock leaves room for no double click after a release; a quick hand does.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(target.windowHandle(), Qt::LeftButton, {}, at);
        if (otherWindow) {
            // The window that came forward has seen only one press, so it must count as a full
            // click although the two presses were close in time and place.
            QCOMPARE(second.clicks, 1);
            QCOMPARE(second.dblClicks, 0);
        } else {
            // The second press arrived as a double click, so its release adds no click and the
            // count stays at 1.
            QCOMPARE(first.clicks, 1);
            QCOMPARE(first.dblClicks, 1);
        }
        second.setShown(false);
        first.setShown(false);
    }

    void handCursorOnlyAfterFirstMove()
    {
        testing::TestApp t;
        Fixture f;
        build(f, clickScreen);
        QVERIFY(testing::show(&f));
        auto* label = f.find(QStringLiteral("Label1"));
        QWidget* client = f.clientWidget();
        QCOMPARE(label->cursor(), platform::Cursor::Default);
        testing::moveTo(client, label->bounds().center());
        // The move may be handled only when the event loop runs, so the comparison is retried.
        QTRY_COMPARE(label->cursor(), platform::Cursor::HandPoint);
        // The client widget takes on the cursor of the control under the mouse, so both have to be
        // checked.
        QCOMPARE(client->cursor().shape(), Qt::PointingHandCursor);
        // Off the label the arrow is back; the label keeps its hand for good.
        testing::moveTo(client, QPoint(190, 90));
        QTRY_COMPARE(client->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(label->cursor(), platform::Cursor::HandPoint);
        f.setShown(false);
    }

    void pictureModes()
    {
        testing::TestApp t;
        platform::Form f(QStringLiteral("Pictures"));
        f.setBorderStyle(platform::BorderStyle::None);
        f.setClientSize(QSize(300, 100));
        // Blue occurs in neither half of the test picture, so a blue pixel means that no picture
        // was painted there.
        f.setColor(ColorName::Blue);
        auto& stretched = f.add<platform::Picture>(QStringLiteral("Stretched"));
        stretched.setBounds(QRect(0, 0, 100, 40));
        stretched.setStretch(true);
        stretched.setImage(halves());
        auto& natural = f.add<platform::Picture>(QStringLiteral("Natural"));
        natural.setBounds(QRect(120, 0, 60, 40));
        natural.setImage(halves());
        auto& autoSized = f.add<platform::Picture>(QStringLiteral("AutoSized"));
        autoSized.setImage(halves());
        // AutoSize has to be on before the bounds are set, or the refusal of the 90 x 90 size
        // would not be exercised.
        autoSized.setAutoSize(true);
        autoSized.setBounds(QRect(200, 0, 90, 90));
        QVERIFY(testing::show(&f));

        QCOMPARE(autoSized.bounds(), QRect(200, 0, 20, 10)); // size refused, position kept
        QTRY_VERIFY(!testing::grab(f.clientWidget()).isNull());
        const QImage img = testing::grab(f.clientWidget());
        // Stretch: halves scaled over the whole box.
        QCOMPARE(pixel(img, 40, 30), QColor(Qt::red));
        // The 20 pixel width is scaled by 5, which puts the seam at x 50, between the two samples.
        // Row 30 lies below the natural height of 10, so it is painted only if the height is
        // stretched too.
        QCOMPARE(pixel(img, 60, 30), QColor(Qt::green));
        // Stretched smoothly: where the halves meet the colours blend, no blocky step.
        for (int x : {49, 50}) {
            // Pure red has no green and pure green no red, so a pixel with more than 30 of both
            // must be a blend.
            const QColor edge = pixel(img, x, 30);
            QVERIFY2(edge.red() > 30 && edge.green() > 30,
                qPrintable(QStringLiteral("x %1: %2").arg(x).arg(edge.name())));
        }
        // Neither: natural size from the top-left, the rest shows what lies beneath.
        QCOMPARE(pixel(img, 125, 5), QColor(Qt::red));
        // At natural size the seam is at 120 + 10 = 130, and the picture ends at x 139 and y 9.
        // The two blue samples that follow lie inside the 60 x 40 box but outside the picture.
        QCOMPARE(pixel(img, 135, 5), QColor(Qt::green));
        QCOMPARE(pixel(img, 150, 5), QColor(Qt::blue));
        QCOMPARE(pixel(img, 125, 20), QColor(Qt::blue));
        // AutoSize: natural size at its place.
        QCOMPARE(pixel(img, 215, 5), QColor(Qt::green));
        // Row 15 is within the height that was asked for but below the 10 rows the picture
        // occupies.
        QCOMPARE(pixel(img, 215, 15), QColor(Qt::blue));
        f.setShown(false);
    }

    void clientAlignedPictureFollowsTheClientArea()
    {
        testing::TestApp t;
        platform::Form f(QStringLiteral("Backdrop"));
        f.setBorderStyle(platform::BorderStyle::ToolWindow);
        f.setClientSize(QSize(300, 200));
        auto& back = f.add<platform::Picture>(QStringLiteral("Image1"));
        // Both the place and the size differ from the client area, so the alignment has to replace
        // all four values.
        back.setBounds(QRect(0, -50, 10, 10));
        back.setStretch(true);
        back.setImage(halves());
        back.setAlign(platform::Align::Client);
        QCOMPARE(back.bounds(), QRect(0, 0, 300, 200));
        // The form is not shown and no events are processed, so the picture must follow within the
        // call itself.
        f.setClientSize(QSize(500, 400));
        QCOMPARE(back.bounds(), QRect(0, 0, 500, 400));
    }

    void labelsClipToTheirBoxOverAPicture()
    {
        // A transparent label shows the picture beneath between its glyphs.
        testing::TestApp t;
        platform::Form f(QStringLiteral("Transparent"));
        f.setBorderStyle(platform::BorderStyle::None);
        f.setClientSize(QSize(200, 60));
        auto& back = f.add<platform::Picture>(QStringLiteral("Back"));
        back.setBounds(QRect(0, 0, 200, 60));
        back.setStretch(true);
        QImage green(4, 4, QImage::Format_RGB32);
        green.fill(Qt::green);
        back.setImage(green);
        auto& l = f.add<platform::Label>(QStringLiteral("L"));
        l.setFont(platform::Font{QStringLiteral("MS Sans Serif"), -20, ColorName::Blue, 0, {}});
        l.setTransparent(true);
        l.setBounds(QRect(10, 10, 100, 30));
        l.setCaption(QStringLiteral("ШШШ"));
        QVERIFY(testing::show(&f));
        const QImage img = testing::grab(f.clientWidget());
        int blue = 0;
        int greenInBox = 0;
        // QRect's bottom() and right() are the last pixels inside the box, hence the inclusive
        // limits.
        for (int y = l.bounds().top(); y <= l.bounds().bottom(); ++y)
            for (int x = l.bounds().left(); x <= l.bounds().right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Each comparison adds 0 or 1. The limits for blue are loose because smoothed
                // glyph edges mix with the green; the background must match exactly, since nothing
                // may have been painted there.
                blue += c.blue() > 200 && c.green() < 80;
                greenInBox += c == QColor(Qt::green);
            }
        QVERIFY(blue > 20);
        QVERIFY(greenInBox > 20);
        f.setShown(false);
    }

    // The script face that stands in has no bold: a bold caption is emboldened all the same.
    void boldCaptionInAFaceWithoutBold()
    {
        testing::TestApp t;
        platform::Form f(QStringLiteral("Bold"));
        f.setBorderStyle(platform::BorderStyle::None);
        f.setClientSize(QSize(400, 120));
        f.setColor(ColorName::Yellow);
        auto& regular = f.add<platform::Label>(QStringLiteral("Regular"));
        auto& bold = f.add<platform::Label>(QStringLiteral("Bold"));
        const QString text = QStringLiteral("Разделы учебника");
        for (auto* l : {&regular, &bold}) {
            // Both labels are italic and differ only in the bold flag and their row, so any
            // difference in ink comes from the emboldening.
            const unsigned styles = platform::Italic | (l == &bold ? platform::Bold : 0u);
            l->setFont(platform::Font{
                QStringLiteral("Monotype Corsiva"), -24, ColorName::Blue, styles, {}});
            l->setTransparent(true);
            l->setBounds(QRect(10, l == &bold ? 60 : 10, 300, 30));
            l->setCaption(text);
        }
        QVERIFY(bold.font().syntheticBold() > 0);
        QVERIFY(testing::show(&f));
        const QImage img = testing::grab(f.clientWidget());
        // Counts the lettering over the rectangle the label really paints. The yellow background
        // has no blue in it, so a blue part above 128 marks a glyph pixel.
        auto ink = [&](const platform::Label& l) {
            int n = 0;
            const QRect r = l.paintedRect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += img.pixelColor(x, y).blue() > 128;
            return n;
        };
        // Multiplying first keeps the integer arithmetic exact enough: with 1000 regular pixels
        // the bold caption needs more than 1150. Writing 115 / 100 first would give 1 and lose the
        // margin.
        QVERIFY2(ink(bold) > ink(regular) * 115 / 100,
            qPrintable(QStringLiteral("bold %1, regular %2").arg(ink(bold)).arg(ink(regular))));
        f.setShown(false);
    }

    void progressBarHoldsItsPositionWithinRange_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("held");
        QTest::newRow("inside") << 42 << 42;
        QTest::newRow("at max") << 100 << 100;
        QTest::newRow("past max") << 101 << 100;
        QTest::newRow("below min") << -5 << 0;
    }
    void progressBarHoldsItsPositionWithinRange()
    {
        QFETCH(int, written);
        QFETCH(int, held);
        testing::TestApp t;
        platform::Form f(QStringLiteral("Bar"));
        auto& bar = f.add<platform::ProgressBar>(QStringLiteral("ProgressBar1"));
        // No range is set, so the bar's initial one of 0 to 100 applies. A value outside it is
        // moved to the nearer end, not ignored: 101 gives 100 and -5 gives 0.
        bar.setPosition(written);
        QCOMPARE(bar.position(), held);
    }

    void timerHasAFloorAndKeepsTicking()
    {
        testing::TestApp t;
        platform::Form f(QStringLiteral("Hidden"));
        platform::Timer timer(&f, QStringLiteral("Timer1"));
        timer.setInterval(2);
        // The 2 ms asked for are raised, not refused. The bounds are a range because the floor
        // need not be the same everywhere.
        QVERIFY(timer.effectiveInterval() >= 10);
        QVERIFY(timer.effectiveInterval() <= 16);
        // At 16 ms or less a tick, five ticks take about 80 ms, so the two-second limit leaves
        // room for a busy machine.
        int ticks = 0;
        timer.onTimer = [&] { ++ticks; };
        QVERIFY(timer.setEnabled(true));
        // The form was never shown; ticks come all the same.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 2000);
    }

    void showingAVisibleFormDoesNothing()
    {
        testing::TestApp t;
        platform::Form a(QStringLiteral("A"));
        a.setBorderStyle(platform::BorderStyle::None);
        int shownSignals = 0;
        // Adding the bool counts shows alone: a hide adds 0, so the two calls at the end could not
        // disturb the count.
        connect(&a, &platform::Form::shownChanged, this, [&](bool s) { shownSignals += s; });
        a.setShown(true);
        a.setShown(true);
        QCOMPARE(shownSignals, 1);
        a.setShown(false);
        a.setShown(false);
        QVERIFY(!a.isShown());
    }

    void closingAFormHidesItClosingTheMainWindowEnds()
    {
        testing::TestApp t;
        // This form must be constructed before the other. Nothing else marks it as the main
        // window, and it is the one whose close ends the application, even though the other is
        // shown first.
        platform::Form main(QStringLiteral("Main"));
        platform::Form other(QStringLiteral("Other"));
        other.setShown(true);
        // The spy starts after the form is shown, so the one signal it holds is that of the hide.
        QSignalSpy shown(&other, &platform::Form::shownChanged);
        // The close is refused: the form hides itself, tells so, and stays to be shown again.
        QVERIFY(!other.close());
        QVERIFY(!other.isShown());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toBool(), false);
        QVERIFY(!t.app->isTerminating());
        main.setShown(true);
        main.close();
        QVERIFY(t.app->isTerminating());
    }

    // A placement pass that throws leaves the next one free to run; one asked for from
    // inside a pass is still not run.
    void placementPassRunsAgainAfterAThrow()
    {
        testing::TestApp t;
        int passes = 0;
        // The first pass throws. The second asks for another pass from inside itself, and that
        // call must return without running anything; otherwise the passes would nest without end.
        t.app->setPlacementPass([&](platform::Form*) {
            ++passes;
            if (passes == 1)
                throw std::runtime_error("placement failed");
            t.app->runPlacementPass();
        });
        // The exception must reach the caller, not be swallowed by the application.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.app->runPlacementPass());
        QCOMPARE(passes, 1);
        t.app->runPlacementPass();
        // A count still at 1 would mean that the throw left the pass marked as running; more than
        // 2, that the nested request was carried out.
        QCOMPARE(passes, 2);
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
