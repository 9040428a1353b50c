// The video lessons screen: its layout, the player's states under the pause picture, the
// back button and the titles (on a fake media layer, then on real clips), the clip paths,
// and the video filling the panel on the screen itself.
#include "core/forms/Panel.h"
#include "core/presentation/Builder.h"
#include "media/MediaLayer.h"
#include "media/VideoPicture.h"
#include "player/MediaPlayer.h"
#include "player/SeekStrip.h"
#include "screens/Unit29.h"
#include "tests/support/Clips.h"
#include "tests/support/FakeMediaLayer.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtEndian>
#include <QtTest>

using platform::MediaPlayer;
using testing::FakeMediaLayer;
using Mode = platform::MediaPlayer::Mode;

namespace {
// A clip of one colour with a tone; what went wrong, empty when made.
QString makeClip(const QString& path, const QString& colour, const QString& size, int seconds)
{
    return testing::makeClip(path,
        testing::Clip()
            .picture(QStringLiteral("color=c=") + colour)
            .size(size)
            .seconds(seconds)
            .sound()
            .options(QStringLiteral("-c:v mpeg4 -vtag XVID -q:v 2 -c:a pcm_s16le")));
}

// An uncompressed 8-bit clip with a palette, made with ffmpeg: its top half `top`, its
// bottom half `bottom`. ffmpeg stores the rows top-down (a negative height); Windows wrote
// them bottom-up, so for that the picture is flipped and the height's sign turned.
// Returns what is wrong with the file made, empty when it is what was asked for.
QString makePaletteClip(
    const QString& path, const QString& top, const QString& bottom, bool bottomUp, int seconds)
{
    QString made = testing::makeClip(path,
        testing::Clip()
            .picture(QStringLiteral("color=c=") + top)
            .rate(10)
            .seconds(seconds)
            .filters(QStringLiteral("drawbox=y=60:w=160:h=60:color=%1:t=fill%2")
                         .arg(bottom, bottomUp ? QStringLiteral(",vflip") : QString()))
            .options(QStringLiteral("-c:v rawvideo -pix_fmt pal8 -an")));
    if (!made.isEmpty())
        return made;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return QStringLiteral("cannot reopen the clip");
    QByteArray bytes = f.readAll();
    const qsizetype strf = bytes.indexOf("strf");
    if (strf < 0 || bytes.size() < strf + 48)
        return QStringLiteral("no stream format");
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const qsizetype bih = strf + 8;
    const qint32 height = qint32(u32(bih + 8));
    const quint32 colours = u32(bih + 32) ? u32(bih + 32) : 256;
    if (u32(bih) != 40 || u16(bih + 14) != 8 || u32(bih + 16) != 0
        || u32(strf + 4) < 40 + 4 * colours)
        return QStringLiteral("not 8-bit BI_RGB with a palette");
    if (height != -120)
        return QStringLiteral("ffmpeg now stores a height of %1").arg(height);
    if (bottomUp) {
        qToLittleEndian<qint32>(120, bytes.data() + bih + 8);
        // The stream header's code as Video for Windows wrote it for a DIB.
        const qsizetype strh = bytes.indexOf("strh");
        if (strh < 0 || bytes.mid(strh + 8, 4) != "vids")
            return QStringLiteral("no picture stream header");
        bytes.replace(strh + 12, 4, "DIB ");
        f.seek(0);
        f.write(bytes);
    }
    return {};
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 48 && qAbs(a.green() - b.green()) < 48
        && qAbs(a.blue() - b.blue()) < 48;
}

enum class State { NoClip, Playing, Paused, Stopped, Ended };
enum class Action { PauseClick, DoubleClick, BackButton, TitleClick };
} // namespace

Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Mode)

class TestVideoScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TestApp> t;
    QTemporaryDir content;
    std::unique_ptr<testing::ScopedCurrentDir> cwd;
    // Made once for all the tests, mainForm first: it is the main window, so the screens
    // under test only hide when closed.
    platform::Form* mainForm = nullptr;
    TForm29* form = nullptr;
    TForm29* wideForm = nullptr; // made on a display 1152 pixels wide

    TForm29* make(int displayWidth)
    {
        t->desktop.width = displayWidth;
        auto* f = new TForm29;
        presentation::build(*f, TForm29::description());
        t->app->run([f] { f->FormCreate(); });
        t->desktop.width = 1024;
        return f;
    }
    QString root() const { return content.path(); }
    // Hides a screen and waits until the window system has taken it away: shown again
    // before that, it would not be exposed.
    [[nodiscard]] bool hide(TForm29* f)
    {
        f->setShown(false);
        return QTest::qWaitFor(
            [f] { return !f->windowHandle() || !f->windowHandle()->isExposed(); });
    }
    [[nodiscard]] bool show(TForm29* f) { return testing::show(f); }
    QPoint at(TForm29* f, const char* control) const
    {
        return f->find(QString::fromLatin1(control))->bounds().center();
    }
    void click(TForm29* f, const char* control)
    {
        QTest::mouseClick(f->clientWidget(), Qt::LeftButton, {}, at(f, control));
    }
    // As the window system delivers one: a click, then a press that is also a double
    // click, then its release. (QTest's own double click is the second event alone.)
    void doubleClick(TForm29* f, const char* control)
    {
        QWidget* w = f->clientWidget();
        const QPoint p = at(f, control);
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
    FakeMediaLayer* fake(TForm29* f)
    {
        auto layer = std::make_unique<FakeMediaLayer>();
        FakeMediaLayer* raw = layer.get();
        f->mp1().setMediaLayer(std::move(layer));
        return raw;
    }
    void real(TForm29* f) { f->mp1().setMediaLayer(std::make_unique<platform::QtMediaLayer>()); }
    QString bar(TForm29* f) const
    {
        const MediaPlayer& p = f->mp1();
        return QStringLiteral("%1/%2").arg(p.isButtonEnabled(platform::MediaPlay) ? "on" : "off",
            p.isButtonEnabled(platform::MediaPause) ? "on" : "off");
    }
    QWidget* video(TForm29* f) const { return f->mp1().mediaLayer().videoOutput(); }
    platform::Panel& panel(TForm29* f) const
    {
        return *f->findAs<platform::Panel>(QStringLiteral("pnl1"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(root()).mkpath(QStringLiteral("Video")));
        for (const auto& [name, colour, size] : {std::tuple{"1.avi", "red", "320x240"},
                 std::tuple{"2 .avi", "blue", "160x120"}, std::tuple{"3.avi", "lime", "400x100"}}) {
            const QString made = makeClip(root() + "/Video/" + QString::fromLatin1(name),
                QString::fromLatin1(colour), QString::fromLatin1(size), 3);
            QVERIFY2(made.isEmpty(), qPrintable(made));
        }
        // A moving picture, so that where a clip stands shows; and a sharp edge, white on
        // the left and black on the right, stored as it is drawn.
        for (const auto& [name, clip] :
            {std::pair{"5.avi",
                 testing::Clip()
                     .size(QStringLiteral("320x240"))
                     .seconds(4)
                     .options(QStringLiteral("-c:v mpeg4 -vtag XVID -q:v 2 -an"))},
                std::pair{"6.avi",
                    testing::Clip()
                        .picture(QStringLiteral("color=c=black"))
                        .size(QStringLiteral("40x30"))
                        .seconds(3)
                        .filters(QStringLiteral("drawbox=w=20:h=30:color=white:t=fill"))
                        .options(QStringLiteral("-c:v rawvideo -pix_fmt bgr24 -an"))}}) {
            const QString made
                = testing::makeClip(root() + "/Video/" + QString::fromLatin1(name), clip);
            QVERIFY2(made.isEmpty(), qPrintable(made));
        }
        // Beside "2 .avi", a file of the same name without the blank that would not play.
        QFile wrong(root() + "/Video/2.avi");
        QVERIFY(wrong.open(QIODevice::WriteOnly));
        wrong.write(QByteArray(2048, 'x'));
        wrong.close();
        cwd = std::make_unique<testing::ScopedCurrentDir>(root());
        t = std::make_unique<testing::TestApp>();
        mainForm = new platform::Form(QStringLiteral("Main"));
        mainForm->setClientSize(QSize(100, 100));
        form = make(1024);
        wideForm = make(1152);
        wideForm->setDesignedPosition(QPoint(0, 0)); // all of it on this display
    }
    void cleanupTestCase()
    {
        form->mp1().close();
        wideForm->mp1().close();
        delete wideForm;
        delete form;
        delete mainForm;
        t.reset();
    }
    void init()
    {
        t->report.texts.clear();
        QVERIFY(hide(form));
        QVERIFY(hide(wideForm));
    }

    void laidOut()
    {
        QCOMPARE(form->caption(), QStringLiteral("Видеоуроки"));
        QCOMPARE(form->clientSize(), QSize(1014, 703));
        QStringList order;
        for (const auto& c : form->controls())
            order << c->name();
        QCOMPARE(order.join(' '),
            QStringLiteral("image4 image2 image1 Label1 image3 image6 image7 "
                           "image8 image9 image10 image11 image12 image13 "
                           "image14 Label2 Label3 Label4 Label5 Label6 "
                           "Label7 Label8 Label9 Label10 pnl1 mp1"));
        QCOMPARE(form->find("image3")->bounds(), QRect(425, 13, 196, 30));
        QCOMPARE(form->find("image2")->bounds(), QRect(72, 624, 49, 47));
        QCOMPARE(form->find("image2")->hint(),
            QStringLiteral("Один щелчек \"Пауза\" Двойной щелчек \"Воспроизведение\""));
        QCOMPARE(form->find("pnl1")->bounds(), QRect(197, 57, 817, 585));
        const platform::Panel& p = panel(form);
        QCOMPARE(p.caption(), QStringLiteral("Выберите видео"));
        QCOMPARE(p.color(), platform::ColorName::None);
        QCOMPARE(p.font().height, -96);
        QCOMPARE(p.font().color, platform::ColorName::Aqua);
        QCOMPARE(p.font().styles, unsigned(platform::Bold | platform::Italic));
        QCOMPARE(form->find("mp1")->bounds(), QRect(24, 14, 57, 30));
        QCOMPARE(form->mp1().visibleButtons(), platform::AllMediaButtons);
        QCOMPARE(bar(form), QStringLiteral("off/off"));
        // The panel and the bar were enlarged with the rest on the wide display.
        QCOMPARE(wideForm->find("pnl1")->bounds(), QRect(221, 64, 915, 655));
        QCOMPARE(wideForm->find("mp1")->bounds(), QRect(27, 16, 64, 33));
    }

    // The hand cursor appears on the back button once the pointer has moved over it; the
    // pause picture keeps the arrow.
    void pointerOverPictures()
    {
        QVERIFY(show(form));
        QCOMPARE(form->find("image3")->cursor(), platform::Cursor::Default);
        testing::moveTo(form->clientWidget(), at(form, "image2"));
        testing::moveTo(form->clientWidget(), at(form, "image2") + QPoint(1, 1));
        QCOMPARE(form->find("image2")->cursor(), platform::Cursor::Default);
        testing::moveTo(form->clientWidget(), at(form, "image3"));
        testing::moveTo(form->clientWidget(), at(form, "image3") + QPoint(1, 1));
        QCOMPARE(form->find("image3")->cursor(), platform::Cursor::HandPoint);
        QTRY_COMPARE(form->clientWidget()->cursor().shape(), Qt::PointingHandCursor);
    }

    // Every state of the player under every event of the screen, on the fake layer.
    void stateTable_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("errors");
        const QStringList none;
        const QStringList reopen{"unload", "load 3", "play"};
        const struct {
            const char* name;
            State state;
        } states[] = {{"no clip", State::NoClip}, {"playing", State::Playing},
            {"paused", State::Paused}, {"stopped", State::Stopped}, {"ended", State::Ended}};
        for (const auto& s : states) {
            const bool open = s.state != State::NoClip;
            auto row = [&](const char* action) -> QTestData& {
                return QTest::addRow("%s, %s", s.name, action) << s.state;
            };
            switch (s.state) {
            case State::NoClip:
                row("pause click") << Action::PauseClick << Mode::NotOpen << none << 1;
                row("double click") << Action::DoubleClick << Mode::NotOpen << none << 2;
                row("back button") << Action::BackButton << Mode::NotOpen << none << 1;
                break;
            case State::Playing:
                row("pause click")
                    << Action::PauseClick << Mode::Paused << QStringList{"pause"} << 0;
                row("double click")
                    << Action::DoubleClick << Mode::Playing << QStringList{"pause", "play"} << 0;
                row("back button")
                    << Action::BackButton << Mode::Stopped << QStringList{"pause"} << 0;
                break;
            case State::Paused:
                row("pause click")
                    << Action::PauseClick << Mode::Playing << QStringList{"play"} << 0;
                row("double click")
                    << Action::DoubleClick << Mode::Playing << QStringList{"play", "play"} << 0;
                row("back button") << Action::BackButton << Mode::Stopped << none << 0;
                break;
            case State::Stopped:
                // Hidden while stopped, the clip rested: it is opened again where it stood.
                row("pause click") << Action::PauseClick << Mode::Stopped << none << 0;
                row("double click") << Action::DoubleClick << Mode::Playing
                                    << QStringList{"load 1", "seek 1500", "play"} << 0;
                row("back button") << Action::BackButton << Mode::Stopped << none << 0;
                break;
            case State::Ended:
                row("pause click") << Action::PauseClick << Mode::Stopped << none << 0;
                row("double click")
                    << Action::DoubleClick << Mode::Playing << QStringList{"rewind", "play"} << 0;
                row("back button") << Action::BackButton << Mode::Stopped << none << 0;
                break;
            }
            row("title click") << Action::TitleClick << Mode::Playing
                               << (open ? reopen : QStringList{"load 3", "play"}) << 0;
        }
    }
    void stateTable()
    {
        QFETCH(State, state);
        QFETCH(Action, action);
        QFETCH(Mode, mode);
        QFETCH(QStringList, calls);
        QFETCH(int, errors);
        FakeMediaLayer* layer = fake(form);
        QVERIFY(show(form));
        switch (state) {
        case State::NoClip:
            break;
        case State::Playing:
            t->app->run([this] { form->Label1Click(); });
            break;
        case State::Paused:
            t->app->run([this] { form->Label1Click(); });
            t->app->run([this] { form->image2Click(); });
            break;
        case State::Stopped:
            t->app->run([this] { form->Label1Click(); });
            layer->setPosition(1500);
            t->app->run([this] { form->image3Click(); });
            QVERIFY(hide(form));
            QVERIFY(show(form));
            break;
        case State::Ended:
            t->app->run([this] { form->Label1Click(); });
            layer->finish();
            break;
        }
        QVERIFY(t->report.texts.isEmpty());
        layer->calls.clear();

        switch (action) {
        case Action::PauseClick:
            click(form, "image2");
            break;
        case Action::DoubleClick:
            doubleClick(form, "image2");
            break;
        case Action::BackButton:
            click(form, "image3");
            break;
        case Action::TitleClick:
            click(form, "Label3");
            break;
        }
        for (const char* n : {"1", "3"})
            calls.replaceInStrings(QStringLiteral("load ") + n,
                QStringLiteral("load ") + root() + QStringLiteral("/Video/%1.avi").arg(n));
        QCOMPARE(layer->calls, calls);
        QCOMPARE(form->mp1().mode(), mode);
        QCOMPARE(t->report.texts, QStringList(errors, QStringLiteral("No MCI device open.")));
        // The back button hides the screen before it stops the player.
        QCOMPARE(form->isShown(), action != Action::BackButton);
        if (action == Action::TitleClick)
            QCOMPARE(video(form)->geometry(), panel(form).clientRect());
        if (state == State::Stopped && action == Action::DoubleClick)
            QCOMPARE(layer->position(), 1500); // on from where it stopped
    }

    // The clip's path: the content root of the moment, the literal's blank kept, and no
    // doubled separator at the file system's root.
    void clipPaths_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("path");
        QTest::newRow("content root") << root() << root() + "/Video/2 .avi";
        QTest::newRow("file system root") << "/"
                                          << "/Video/2 .avi";
    }
    void clipPaths()
    {
        QFETCH(QString, dir);
        QFETCH(QString, path);
        FakeMediaLayer* layer = fake(form);
        layer->answer = FakeMediaLayer::Answer::Load;
        testing::ScopedCurrentDir here(dir);
        t->app->run([this] { form->Label2Click(); });
        QCOMPARE(form->mp1().fileName(), path);
        QCOMPARE(layer->calls.value(0), QStringLiteral("load ") + path);
        form->mp1().close();
    }

    // "2 .avi" is the file; without its blank there is nothing to play. A refused title
    // leaves no clip and the panel as it was.
    void clipTwoKeepsItsBlank()
    {
        real(form);
        QVERIFY(show(form));
        t->app->run([this] { form->Label1Click(); });
        QCOMPARE(form->mp1().mode(), Mode::Playing);
        t->app->run([this] { form->Label2Click(); });
        QVERIFY(t->report.texts.isEmpty());
        QVERIFY(form->mp1().fileName().endsWith(QStringLiteral("/Video/2 .avi")));
        QCOMPARE(form->mp1().mode(), Mode::Playing);

        QTemporaryDir other;
        QDir(other.path()).mkpath(QStringLiteral("Video"));
        QVERIFY(QFile::copy(root() + "/Video/2 .avi", other.path() + "/Video/2.avi"));
        testing::ScopedCurrentDir here(other.path());
        t->app->run([this] { form->Label2Click(); });
        QCOMPARE(t->report.texts,
            QStringList{QStringLiteral("Нет файла видеоурока «%1/Video/2 .avi» (Resource "
                                       "not found.)")
                            .arg(other.path())});
        QVERIFY(!form->mp1().isOpen());
        QCOMPARE(form->mp1().fileName(), other.path() + "/Video/2 .avi");
        QCOMPARE(bar(form), QStringLiteral("off/off"));
        QVERIFY(!video(form)->isVisibleTo(panel(form).widget()));
        t->app->run([this] { form->image2Click(); });
        t->app->run([this] { form->image3Click(); });
        QCOMPARE(t->report.texts.mid(1), QStringList(2, QStringLiteral("No MCI device open.")));
    }

    // The main paths on a real clip: pause and resume hold and go on from the same point,
    // the back button stops where it is, the end is a stop, and a double click then plays
    // from the beginning; another title starts its own clip from its beginning.
    void realClipThroughItsStates()
    {
        real(form);
        QVERIFY(show(form));
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label1Click(); });
        QCOMPARE(p.mode(), Mode::Playing);
        QCOMPARE(bar(form), QStringLiteral("on/off"));
        QTRY_VERIFY(p.position() > 300);
        click(form, "image2");
        QCOMPARE(p.mode(), Mode::Paused);
        QCOMPARE(bar(form), QStringLiteral("on/off")); // the screen leaves the bar alone
        const qint64 held = p.position();
        QTest::qWait(300);
        QVERIFY(qAbs(p.position() - held) < 60);
        doubleClick(form, "image2");
        QCOMPARE(p.mode(), Mode::Playing);
        QTRY_VERIFY(p.position() > held + 100);
        QVERIFY(p.position() < held + 1500);

        click(form, "image3");
        QVERIFY(!form->isShown());
        QCOMPARE(p.mode(), Mode::Stopped);
        const qint64 stopped = p.position();
        QVERIFY(hide(form));
        QVERIFY(show(form));
        QTest::qWait(200);
        QCOMPARE(p.mode(), Mode::Stopped);
        QVERIFY(qAbs(p.position() - stopped) < 60);
        doubleClick(form, "image2");
        QTRY_VERIFY(p.position() > stopped + 100);

        QTRY_COMPARE_WITH_TIMEOUT(p.mode(), Mode::Stopped, 8000);
        QTRY_COMPARE(bar(form), QStringLiteral("on/off"));
        click(form, "image2");
        QCOMPARE(p.mode(), Mode::Stopped);
        doubleClick(form, "image2");
        QCOMPARE(p.mode(), Mode::Playing);
        QTRY_VERIFY(p.position() > 0);
        QVERIFY(p.position() < 1500);

        QTRY_VERIFY(p.position() > 500);
        click(form, "Label2"); // while the first plays
        QVERIFY(p.fileName().endsWith(QStringLiteral("/2 .avi")));
        QCOMPARE(p.mode(), Mode::Playing);
        QVERIFY(p.position() < 500);
        QTRY_VERIFY(p.position() > 500);
        click(form, "Label2"); // the same again: from its beginning
        QVERIFY(p.position() < 500);
        QVERIFY(t->report.texts.isEmpty());
        p.close();
    }

    // The close box hides the screen and leaves the clip alone; shown again, it neither
    // restarts nor stops.
    void closeBoxLeavesTheClipPlaying()
    {
        real(form);
        QVERIFY(show(form));
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label1Click(); });
        QTRY_VERIFY(p.position() > 200);
        form->close();
        QVERIFY(!form->isShown());
        QVERIFY(hide(form));
        const qint64 hidden = p.position();
        QTRY_VERIFY(p.position() > hidden + 300);
        QCOMPARE(p.mode(), Mode::Playing);
        QVERIFY(show(form));
        QCOMPARE(p.mode(), Mode::Playing);
        QVERIFY(p.position() > hidden + 300);
        p.close();
    }

    // Hidden with its clip stopped, the screen gives the clip's pipeline back; shown again
    // it looks as it did (the same picture, bar and pause picture) and the clip plays on
    // from where it stood.
    void restedClipLooksAndActsTheSame()
    {
        real(form);
        QVERIFY(show(form));
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label5Click(); });
        QTRY_VERIFY(p.position() > 700);
        click(form, "image2");
        QCOMPARE(p.mode(), Mode::Paused);
        // The panel, the bar and the pause picture as the X server shows them.
        auto looks = [this] {
            QList<QImage> parts;
            for (const char* name : {"pnl1", "mp1", "image2"}) {
                const QRect b = form->find(QString::fromLatin1(name))->bounds();
                const QRect g(form->clientWidget()->mapToGlobal(b.topLeft()), b.size());
                parts << QGuiApplication::primaryScreen()
                             ->grabWindow(0, g.x(), g.y(), g.width(), g.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
            }
            return parts;
        };
        // The paused picture, once it has stayed on the screen a while: a pausing pipeline
        // may still send the frame it holds.
        QList<QImage> before;
        QElapsedTimer still;
        QTRY_VERIFY([&] {
            if (QList<QImage> now = looks(); now != before || !still.isValid()) {
                before = now;
                still.start();
            }
            return still.elapsed() > 400;
        }());
        const QString barBefore = bar(form);
        const qint64 at = p.position();
        QVERIFY(at > 700);

        click(form, "image3");
        QVERIFY(hide(form));
        QTRY_VERIFY(p.isResting());
        QCOMPARE(p.mode(), Mode::Stopped);
        QVERIFY(qAbs(p.position() - at) < 60);
        QVERIFY(show(form));
        QTRY_COMPARE(looks(), before);
        QCOMPARE(bar(form), barBefore);
        QVERIFY(p.isResting());

        doubleClick(form, "image2");
        QCOMPARE(p.mode(), Mode::Playing);
        QVERIFY(!p.isResting());
        QVERIFY(p.position() >= at - 60);
        QTRY_VERIFY(p.position() > at + 100);
        QVERIFY(p.position() < at + 1500);
        QVERIFY(t->report.texts.isEmpty());
        p.close();
    }

    // A clip is drawn enlarged with its edges blended (bilinear), in the panel and on the
    // whole display: a sharp white-to-black edge shows grey steps across it, as the smooth
    // reference scaling of the same frame has them, where nearest-neighbour shows none.
    void pictureIsScaledSmoothly_data()
    {
        QTest::addColumn<bool>("wholeDisplay");
        QTest::newRow("in the panel") << false;
        QTest::newRow("on the whole display") << true;
    }
    void pictureIsScaledSmoothly()
    {
        QFETCH(bool, wholeDisplay);
        real(form);
        QVERIFY(show(form));
        MediaPlayer& p = form->mp1();
        t->app->run([this] { form->Label6Click(); });
        QCOMPARE(p.mode(), Mode::Playing);
        auto* picture = static_cast<platform::VideoPicture*>(video(form));
        QTRY_VERIFY(!picture->picture().isNull());
        if (wholeDisplay) {
            p.comforts().setFullScreen(true);
            QTRY_COMPARE(picture->geometry(), picture->screen()->geometry());
        }
        const QImage frame = picture->picture();
        QCOMPARE(frame.size(), QSize(40, 30));
        const QRect g(picture->mapToGlobal(QPoint(0, 0)), picture->size());
        const QImage reference = platform::smoothlyScaled(frame, g.size());
        const int y = g.height() / 2;
        int blended = 0;
        int worst = 0;
        auto row = [&] {
            const QImage shot = QGuiApplication::primaryScreen()
                                    ->grabWindow(0, g.x(), g.y() + y, g.width(), 1)
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            blended = 0;
            worst = 0;
            for (int x = 0; x < g.width(); ++x) {
                const QRgb c = shot.pixel(x, 0);
                const QRgb r = reference.pixel(x, y);
                worst = qMax(worst, qAbs(qGray(c) - qGray(r)));
                blended += qGray(c) > 40 && qGray(c) < 215;
            }
            return worst <= 16 && blended >= 4;
        };
        QTRY_VERIFY2(row(),
            qPrintable(QStringLiteral("%1 blended pixels across the edge, %2 off the reference")
                           .arg(blended)
                           .arg(worst)));
        p.comforts().setFullScreen(false);
        p.close();
    }

    // An 8-bit palette clip shows its own picture the right way up, however its rows are
    // stored: the top half of the panel in the one colour, the bottom half in the other.
    void paletteClipShowsItsPicture_data()
    {
        QTest::addColumn<bool>("bottomUp");
        QTest::newRow("bottom-up, as Windows wrote them") << true;
        QTest::newRow("top-down") << false;
    }
    void paletteClipShowsItsPicture()
    {
        QFETCH(bool, bottomUp);
        const QString made = makePaletteClip(
            root() + "/Video/4.avi", QStringLiteral("red"), QStringLiteral("blue"), bottomUp, 3);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        real(form);
        QVERIFY(show(form));
        t->app->run([this] { form->Label4Click(); });
        MediaPlayer& p = form->mp1();
        QCOMPARE(p.mode(), Mode::Playing);
        QWidget* pw = panel(form).widget();
        const QRect g(pw->mapToGlobal(QPoint(0, 0)), pw->size());
        QImage shot;
        auto halves = [&] {
            shot = QGuiApplication::primaryScreen()
                       ->grabWindow(0, g.x(), g.y(), g.width(), g.height())
                       .toImage();
            for (int y = 1; y < 10; ++y)
                for (int x = 1; x < 10; ++x) {
                    const QPoint q(g.width() * x / 10, g.height() * y / 20);
                    if (!near(shot.pixelColor(q), Qt::red)
                        || !near(shot.pixelColor(q + QPoint(0, g.height() / 2)), Qt::blue))
                        return false;
                }
            return true;
        };
        QTRY_VERIFY2(halves(),
            qPrintable(QStringLiteral("%1 above, %2 below")
                           .arg(shot.pixelColor(g.width() / 2, g.height() / 4).name(),
                               shot.pixelColor(g.width() / 2, g.height() * 3 / 4).name())));
        // The frames themselves are opaque: a palette's fourth byte is no alpha.
        const QImage frame = static_cast<platform::VideoPicture*>(video(form))
                                 ->videoSink()
                                 ->videoFrame()
                                 .toImage();
        QVERIFY(!frame.isNull());
        QCOMPARE(qAlpha(frame.pixel(frame.width() / 2, frame.height() / 4)), 255);
        QVERIFY(near(frame.pixelColor(frame.width() / 2, frame.height() / 4), Qt::red));
        QVERIFY(t->report.texts.isEmpty());
        p.close();
    }

    // What the X server shows over the panel while a clip plays: the clip's colour from
    // edge to edge, bevel included, whatever the clip's size and on an enlarged panel too;
    // and nothing of it outside.
    void videoFillsThePanel_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("clip");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("320 x 240") << false << 1 << QColor(255, 0, 0);
        QTest::newRow("160 x 120") << false << 2 << QColor(0, 0, 255);
        QTest::newRow("400 x 100, enlarged panel") << true << 3 << QColor(0, 255, 0);
    }
    void videoFillsThePanel()
    {
        QFETCH(bool, wide);
        QFETCH(int, clip);
        QFETCH(QColor, colour);
        TForm29* f = wide ? wideForm : form;
        real(f);
        QVERIFY(show(f));
        constexpr void (TForm29::*titles[])()
            = {&TForm29::Label1Click, &TForm29::Label2Click, &TForm29::Label3Click};
        t->app->run([f, h = titles[clip - 1]] { (f->*h)(); });
        MediaPlayer& p = f->mp1();
        QCOMPARE(p.mode(), Mode::Playing);
        QTRY_VERIFY(p.position() > 400);
        QWidget* pw = panel(f).widget();
        QCOMPARE(video(f)->geometry(), pw->rect());
        const QRect g(pw->mapToGlobal(QPoint(0, 0)), pw->size());
        QImage shot;
        auto covered = [&] {
            shot = QGuiApplication::primaryScreen()
                       ->grabWindow(0, g.x() - 3, g.y() - 3, g.width() + 6, g.height() + 6)
                       .toImage();
            for (int y = 0; y <= 20; ++y)
                for (int x = 0; x <= 20; ++x) {
                    const QPoint q(3 + (g.width() - 1) * x / 20, 3 + (g.height() - 1) * y / 20);
                    if (!near(shot.pixelColor(q), colour))
                        return false;
                }
            return true;
        };
        QTRY_VERIFY2(covered(),
            qPrintable(
                QStringLiteral("%1 at the panel's top left").arg(shot.pixelColor(3, 3).name())));
        for (const QPoint& q : {QPoint(0, 0), QPoint(g.width() + 5, g.height() + 5)})
            QVERIFY(!near(shot.pixelColor(q), colour));
        p.close();
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    TestVideoScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_screen.moc"
