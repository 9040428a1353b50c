// The video lessons screen as people watch video: Space, Left, Right and Home (on a fake
// media layer, whose calls show what the component was asked), the whole-display picture
// by F, a double click and Escape, and the seek strip over a real clip. None of it may
// change the player's mode or its bar.
#include "core/forms/Panel.h"
#include "core/presentation/Builder.h"
#include "media/MediaLayer.h"
#include "player/MediaPlayer.h"
#include "player/SeekStrip.h"
#include "screens/Unit29.h"
#include "tests/support/Clips.h"
#include "tests/support/FakeMediaLayer.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using platform::MediaPlayer;
using testing::FakeMediaLayer;
using Mode = platform::MediaPlayer::Mode;

// Builds the lessons screen once, over one generated clip, and drives it through key presses,
// mouse events and the form's own handlers. The tests share that form and its player, so init()
// shows the form again and empties the error reports before each test or data row. Most tests
// first put a new fake layer into the player, start a clip with Label1Click(), act, and compare
// the calls, the mode and the button states; the strip test installs the real layer instead. Mode
// is declared as a metatype because the key table carries it in columns.
Q_DECLARE_METATYPE(Mode)

class TestVideoKeys : public QObject {
    Q_OBJECT
    QTemporaryDir content;
    // Declared after content and so destroyed before it: this object goes while the temporary
    // folder still exists.
    std::unique_ptr<testing::ScopedCurrentDir> cwd;
    std::unique_ptr<testing::TestApp> t;
    // Both forms are owned by hand: made after t, and deleted in cleanupTestCase() before t is
    // reset.
    platform::Form* mainForm = nullptr;
    TForm29* form = nullptr;

    // The player takes ownership of the layer; the returned pointer is only for looking at it and
    // is good while that layer stays installed. The length of 10000 ms gives the seeks their upper
    // limit. Call it before opening a clip, so that the clip is opened on the fake.
    FakeMediaLayer* fake()
    {
        auto layer = std::make_unique<FakeMediaLayer>();
        FakeMediaLayer* raw = layer.get();
        raw->setDuration(10000);
        form->mp1().setMediaLayer(std::move(layer));
        return raw;
    }
    // Asked for anew on each call, because the picture belongs to the current layer and tests
    // replace the layer.
    QWidget* video() const { return form->mp1().mediaLayer().videoOutput(); }
    QWidget* panel() const
    {
        return form->findAs<platform::Panel>(QStringLiteral("pnl1"))->widget();
    }
    // Play state, then pause state, as in "on/off". Tests take it before an action and compare it
    // afterwards, so they state that the action left the buttons alone, not what the buttons
    // should be.
    QString bar() const
    {
        const MediaPlayer& p = form->mp1();
        return QStringLiteral("%1/%2").arg(p.isButtonEnabled(platform::MediaPlay) ? "on" : "off",
            p.isButtonEnabled(platform::MediaPause) ? "on" : "off");
    }
    // Keys go to the form's client area, not to the picture. Once the picture fills the display it
    // is a window of its own, and a test must send keys to it directly.
    void key(Qt::Key k) { QTest::keyClick(form->clientWidget(), k); }
    platform::VideoComforts& comforts() const { return form->mp1().comforts(); }

private slots:
    void initTestCase()
    {
        QVERIFY(content.isValid());
        QDir(content.path()).mkpath(QStringLiteral("Video"));
        // A ten-second clip.
        const QString made = testing::makeClip(content.path() + QStringLiteral("/Video/1.avi"),
            testing::Clip().seconds(10).options(QStringLiteral("-c:v mpeg4 -vtag XVID -q:v 4")));
        QVERIFY2(made.isEmpty(), qPrintable(made));
        // The clip sits under Video/ in this folder, and the folder becomes the current directory
        // before the application and the form are made.
        cwd = std::make_unique<testing::ScopedCurrentDir>(content.path());
        t = std::make_unique<testing::TestApp>();
        mainForm = new platform::Form(QStringLiteral("Main"));
        mainForm->setClientSize(QSize(100, 100));
        form = new TForm29;
        presentation::build(*form, TForm29::description());
        t->app->run([this] { form->FormCreate(); });
        form->setDesignedPosition(QPoint(0, 0));
    }
    // The clip is closed while its form still exists, and both forms go before the application
    // object they ran under.
    void cleanupTestCase()
    {
        form->mp1().close();
        delete form;
        delete mainForm;
        t.reset();
    }
    void init()
    {
        // Tests end by checking that nothing was reported, so a text left by an earlier one would
        // fail them.
        t->report.texts.clear();
        // Shown again before the window system has taken it away, it would not be exposed.
        if (!form->isShown() && form->windowHandle())
            QTRY_VERIFY(!form->windowHandle()->isExposed());
        QVERIFY(testing::show(form));
    }

    // The arrows move by 5000 ms, held within 0 and the fake's 10000: 2000 + 5000 gives 7000, 8000
    // + 5000 is cut to 10000, and 3000 - 5000 is raised to 0. An empty call list means the layer
    // must not be asked for anything.
    void keys_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<Mode>("after");
        // Kept as int to match the column's type; QtTest does not accept a value of another type,
        // such as Qt::Key.
        const int right = Qt::Key_Right, left = Qt::Key_Left, home = Qt::Key_Home,
                  space = Qt::Key_Space;
        QTest::newRow("Right while playing")
            << Mode::Playing << 2000 << right << QStringList{"seek 7000"} << Mode::Playing;
        QTest::newRow("Right near the end stops at the end")
            << Mode::Playing << 8000 << right << QStringList{"seek 10000"} << Mode::Playing;
        QTest::newRow("Left while paused")
            << Mode::Paused << 8000 << left << QStringList{"seek 3000"} << Mode::Paused;
        QTest::newRow("Left near the start stops at the start")
            << Mode::Playing << 3000 << left << QStringList{"seek 0"} << Mode::Playing;
        QTest::newRow("Home while stopped")
            << Mode::Stopped << 6000 << home << QStringList{"seek 0"} << Mode::Stopped;
        QTest::newRow("Space while playing pauses")
            << Mode::Playing << 4000 << space << QStringList{"pause"} << Mode::Paused;
        QTest::newRow("Space while paused resumes")
            << Mode::Paused << 4000 << space << QStringList{"play"} << Mode::Playing;
        QTest::newRow("Space while stopped does nothing")
            << Mode::Stopped << 4000 << space << QStringList{} << Mode::Stopped;
        QTest::newRow("Right with no clip does nothing")
            << Mode::NotOpen << 0 << right << QStringList{} << Mode::NotOpen;
        QTest::newRow("Space with no clip does nothing")
            << Mode::NotOpen << 0 << space << QStringList{} << Mode::NotOpen;
    }
    void keys()
    {
        QFETCH(Mode, mode);
        QFETCH(int, position);
        QFETCH(int, key);
        QFETCH(QStringList, calls);
        QFETCH(Mode, after);
        FakeMediaLayer* layer = fake();
        MediaPlayer& p = form->mp1();
        // Label1Click() opens the clip and starts it, so Playing needs nothing more; Paused and
        // Stopped are reached from there.
        if (mode != Mode::NotOpen)
            t->app->run([this] { form->Label1Click(); });
        if (mode == Mode::Paused)
            p.pause();
        if (mode == Mode::Stopped)
            p.stop();
        QCOMPARE(p.mode(), mode);
        // Set once the mode is reached, and the call list emptied after it, so that the comparison
        // below sees only what the key caused.
        layer->setPosition(position);
        layer->calls.clear();
        const QString barBefore = bar();
        // The fetched variable key hides the method of the same name, hence this->.
        this->key(Qt::Key(key));
        QCOMPARE(layer->calls, calls);
        QCOMPARE(p.mode(), after);
        QCOMPARE(bar(), barBefore);
        QVERIFY(t->report.texts.isEmpty());
        QVERIFY(form->isShown());
        // Leaves no clip open for the next row, as the Mode::NotOpen rows expect.
        p.close();
    }

    // Moved back from the end, a clip plays on from there instead of from its beginning.
    void seekBackFromTheEnd()
    {
        FakeMediaLayer* layer = fake();
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label1Click(); });
        layer->finish();
        QCOMPARE(p.mode(), Mode::Stopped);
        // From the end at 10000 this seeks to 5000. The call list is emptied afterwards, so the
        // comparison with a lone "play" also proves that no seek to the beginning came before it.
        key(Qt::Key_Left);
        layer->calls.clear();
        t->app->run([this] { form->image2DblClick(); });
        QCOMPARE(layer->calls, QStringList{"play"});
        QCOMPARE(layer->position(), 5000);
        p.close();
    }

    void wholeDisplay_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("F, then Escape") << false;
        QTest::newRow("double click, then Escape") << true;
    }
    // Both ways in must lead to the same state, and Escape must put the picture back as a child of
    // the panel, filling it, with the clip still playing.
    void wholeDisplay()
    {
        QFETCH(bool, byDoubleClick);
        fake();
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label1Click(); });
        QWidget* v = video();
        QCOMPARE(v->parentWidget(), panel());
        const QString barBefore = bar();
        if (byDoubleClick)
            QTest::mouseDClick(v, Qt::LeftButton, {}, v->rect().center());
        else
            key(Qt::Key_F);
        QVERIFY(comforts().isFullScreen());
        QVERIFY(v->isWindow());
        // The window system may apply the full-screen state and size later, so these two are
        // waited for, while the component's own flag must change at once.
        QTRY_VERIFY(v->isFullScreen());
        QTRY_COMPARE(v->geometry(), v->screen()->geometry());
        // On the whole display the picture has the keys.
        QTest::keyClick(v, Qt::Key_Escape);
        QVERIFY(!comforts().isFullScreen());
        QVERIFY(!v->isWindow());
        QCOMPARE(v->parentWidget(), panel());
        QCOMPARE(v->geometry(), panel()->rect());
        QVERIFY(v->isVisible());
        QCOMPARE(p.mode(), Mode::Playing);
        QCOMPARE(bar(), barBefore);
        // The screen is still there: Escape left the whole display only.
        QVERIFY(form->isShown());
        p.close();
    }

    // Hiding the screen, or a new clip, ends the whole display.
    void wholeDisplayEnds()
    {
        fake();
        t->app->run([this] { form->Label1Click(); });
        key(Qt::Key_F);
        QVERIFY(comforts().isFullScreen());
        // A second click opens the clip anew while the picture still fills the display.
        t->app->run([this] { form->Label1Click(); });
        QVERIFY(!comforts().isFullScreen());
        QCOMPARE(video()->parentWidget(), panel());
        key(Qt::Key_F);
        QVERIFY(comforts().isFullScreen());
        form->setShown(false);
        QVERIFY(!comforts().isFullScreen());
        QVERIFY(!video()->isWindow());
        form->mp1().close();
    }

    // With no clip F does nothing, and Escape is the way back as everywhere.
    void escapeOutsideTheWholeDisplay()
    {
        fake();
        key(Qt::Key_F);
        QVERIFY(!comforts().isFullScreen());
        t->app->run([this] { form->Label1Click(); });
        key(Qt::Key_Escape);
        QVERIFY(!form->isShown());
        // Hiding the screen stops the clip but does not close it: the mode is Stopped, not
        // NotOpen. The form stays hidden here until init() shows it for the next test.
        QCOMPARE(form->mp1().mode(), Mode::Stopped);
    }

    // The strip over a real clip: it comes with the pointer, tells the time, and a click
    // or a drag seeks while the clip goes on playing.
    void stripOnARealClip()
    {
        form->mp1().setMediaLayer(std::make_unique<platform::QtMediaLayer>());
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label1Click(); });
        QCOMPARE(p.mode(), Mode::Playing);
        // The real layer works in its own time, so its length and position are waited for. The
        // limit lies under ten seconds because an encoded clip need not be exactly that long.
        QTRY_VERIFY(p.length() > 9000);
        QTRY_VERIFY(p.position() > 200);
        platform::SeekStrip* strip = comforts().strip();
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());
        QWidget* v = video();
        testing::moveTo(v, v->rect().center());
        QTRY_VERIFY(strip->isVisible());
        // The strip's geometry is in screen coordinates, so the picture's rectangle is mapped to
        // them before the edges are compared.
        const QRect picture(v->mapToGlobal(QPoint(0, 0)), v->size());
        QCOMPARE(strip->geometry().bottom(), picture.bottom());
        QCOMPARE(strip->geometry().left(), picture.left());
        QCOMPARE(strip->width(), picture.width());
        QVERIFY(strip->height() < picture.height() / 8);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^0:0\\d / 0:10$")).match(strip->text()).hasMatch(),
            qPrintable(strip->text()));

        const QString barBefore = bar();
        const QRect track = strip->track();
        const int y = strip->height() / 2;
        // The middle of the track stands for about 5000 ms. The range leaves room for a seek
        // landing slightly early and for the clip playing on before the check.
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(track.left() + track.width() / 2, y));
        QTRY_VERIFY2(
            p.position() >= 4800 && p.position() < 7000, qPrintable(QString::number(p.position())));
        QCOMPARE(p.mode(), Mode::Playing);

        // A drag lands where it is let go.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(track.left() + track.width() / 5, y));
        const int to = track.left() + track.width() * 4 / 5;
        // Built by hand so that it carries the left button as held, which is what makes the
        // movement a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to, y), strip->mapToGlobal(QPointF(to, y)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(
            strip, Qt::LeftButton, {}, QPoint(track.left() + track.width() * 4 / 5, y));
        QTRY_VERIFY2(p.position() >= 7800, qPrintable(QString::number(p.position())));
        QCOMPARE(p.mode(), Mode::Playing);
        QCOMPARE(bar(), barBefore);

        // Paused, a seek keeps it paused.
        t->app->run([this] { form->image2Click(); });
        QCOMPARE(p.mode(), Mode::Paused);
        key(Qt::Key_Home);
        QTRY_VERIFY(p.position() < 500);
        QCOMPARE(p.mode(), Mode::Paused);
        QTest::qWait(300); // a paused clip stays where it is: nothing to wait for
        QVERIFY(p.position() < 500);

        // The pointer leaves the picture: the strip goes.
        QCursor::setPos(0, 0);
        // Sent directly, so that the check does not depend on the window system noticing that the
        // pointer moved.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(v, &leave);
        QVERIFY(!strip->isVisible());
        QVERIFY(t->report.texts.isEmpty());
        p.close();
        QVERIFY(!strip->isVisible());
    }

    // Milliseconds are cut down to whole seconds, so 999 still reads 0:00, and 65000 is 65
    // seconds, or 1:05. Hours appear only when there are some, the minutes then taking two digits;
    // a negative length reads as zero.
    void clock_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:00";
        QTest::newRow("just under a second") << qint64(999) << "0:00";
        QTest::newRow("a minute and five") << qint64(65000) << "1:05";
        QTest::newRow("an hour") << qint64(3600000) << "1:00:00";
        QTest::newRow("unknown length") << qint64(-1) << "0:00";
    }
    void clock()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(platform::SeekStrip::clock(ms), text);
    }
};

int main(int argc, char** argv)
{
    // Set before the application exists, so that Qt Multimedia finds the choice when it loads its
    // backend.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    TestVideoKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_keys.moc"
