// The media-player component: its button bar, notices, display and errors on a fake media
// layer, and the real layer on short clips of every codec the course videos use.
#include "Clips.h"
#include "Error.h"
#include "FakeMediaLayer.h"
#include "Form.h"
#include "MediaLayer.h"
#include "MediaPlayer.h"
#include "Panel.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using testing::FakeMediaLayer;
using platform::MediaPlayer;
using Mode = platform::MediaPlayer::Mode;

namespace {
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.message();
    }
    return {};
}

// The bar's state as "play/pause", each "on" or "off".
QString bar(const MediaPlayer& p)
{
    return QStringLiteral("%1/%2").arg(p.isButtonEnabled(platform::MediaPlay) ? "on" : "off",
                                       p.isButtonEnabled(platform::MediaPause) ? "on" : "off");
}

// A one-second AVI of ffmpeg's test picture; `codec` is its options, blank separated.
// What went wrong, empty when made.
QString makeClip(const QString& path, const QString& codec,
                 const QString& size = QStringLiteral("160x120"), bool sound = true)
{
    return testing::makeClip(path, testing::Clip().size(size).sound(sound).options(codec));
}

// Watches a named pipe from another thread: whenever anything opens it for reading, a
// writer comes along and leaves at once. The reader's open, which would wait for a writer
// for ever, then returns, and a test fails on what comes of it instead of hanging.
class PipeWatch {
public:
    explicit PipeWatch(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        })
    {
    }
    ~PipeWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    // Something opened the pipe to read it.
    bool wasRead() const { return m_opened; }

private:
    const QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// A form with a panel to show video in and the player, as a screen lays them out.
struct Stage {
    platform::Form form{QStringLiteral("Stage")};
    platform::Panel* panel;
    MediaPlayer* player;
    Stage()
    {
        form.setBorderStyle(platform::BorderStyle::None);
        form.setClientSize(QSize(500, 400));
        form.setDesignedPosition(QPoint(0, 0));
        panel = &form.add<platform::Panel>(QStringLiteral("pnl1"));
        panel->setBounds(QRect(100, 50, 400, 300));
        player = &form.add<MediaPlayer>(QStringLiteral("mp1"));
        player->setBounds(QRect(10, 10, 57, 30));
    }
    QWidget* video() const { return player->mediaLayer().videoOutput(); }
};
} // namespace

class TestVideoPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TestApp> t;
    platform::Form* mainForm = nullptr;
    QTemporaryDir dir;
    QString clip; // an existing file, for the fake layer

    // One stage serves the tests; fresh() gives it back its defaults.
    std::unique_ptr<Stage> stage;

    // The shared stage with no clip, the component's defaults and a new layer.
    Stage* fresh(FakeMediaLayer** layer = nullptr)
    {
        MediaPlayer& p = *stage->player;
        if (layer) {
            auto fake = std::make_unique<FakeMediaLayer>();
            *layer = fake.get();
            p.setMediaLayer(std::move(fake));
        } else {
            p.setMediaLayer(std::make_unique<platform::QtMediaLayer>());
        }
        p.setDisplay(stage->panel);
        p.setFileName(clip);
        p.setAutoRewind(true);
        p.setVisibleButtons(platform::AllMediaButtons);
        p.setOpenTimeout(5000);
        p.onNotify = nullptr;
        return stage.get();
    }

private slots:
    void initTestCase()
    {
        t = std::make_unique<testing::TestApp>();
        mainForm = new platform::Form(QStringLiteral("Main"));
        clip = dir.filePath(QStringLiteral("clip.avi"));
        QFile f(clip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        stage = std::make_unique<Stage>();
    }
    void cleanupTestCase()
    {
        stage.reset();
        delete mainForm;
        t.reset();
    }
    void init() { t->report.texts.clear(); }

    void withoutClipEveryOperationRaises()
    {
        FakeMediaLayer* layer;
        Stage& s = *fresh(&layer);
        s.player->setFileName(QString());
        const QString no = QStringLiteral("No MCI device open");
        QCOMPARE(errorOf([&] { s.player->play(); }), no);
        QCOMPARE(errorOf([&] { s.player->pause(); }), no);
        QCOMPARE(errorOf([&] { s.player->stop(); }), no);
        // Close, the display rectangle and the file name ask for nothing.
        QCOMPARE(errorOf([&] { s.player->close(); }), QString());
        s.player->setDisplayRect(QRect(0, 0, 10, 10));
        QCOMPARE(s.player->displayRect(), QRect());
        QCOMPARE(bar(*s.player), QStringLiteral("off/off"));
    }

    // The bar's buttons through a clip's life, as AutoEnable sets them.
    void barFollowsTheClip()
    {
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        MediaPlayer& p = *s->player;
        QCOMPARE(bar(p), QStringLiteral("off/off"));
        p.open();
        p.play(); // the screen's own play leaves the bar alone
        QCOMPARE(bar(p), QStringLiteral("on/off"));
        p.click(platform::MediaPlay);
        QCOMPARE(bar(p), QStringLiteral("off/on"));
        p.click(platform::MediaPause);
        QCOMPARE(p.mode(), Mode::Paused);
        QCOMPARE(bar(p), QStringLiteral("on/on"));
        p.click(platform::MediaPause); // resumes
        QCOMPARE(p.mode(), Mode::Playing);
        QCOMPARE(bar(p), QStringLiteral("on/on"));
        p.stop(); // the back button's stop: its notice finds the clip stopped
        QTRY_COMPARE(bar(p), QStringLiteral("on/off"));
        p.click(platform::MediaPlay);
        QCOMPARE(bar(p), QStringLiteral("off/on"));
        layer->finish();
        QCOMPARE(p.mode(), Mode::Stopped);
        QTRY_COMPARE(bar(p), QStringLiteral("on/off"));
        p.close();
        QCOMPARE(bar(p), QStringLiteral("off/off"));
        p.open();
        layer->answer = FakeMediaLayer::Answer::Refuse;
        QVERIFY(!errorOf([&] { p.open(); }).isEmpty());
        QCOMPARE(bar(p), QStringLiteral("off/off"));
        QVERIFY(t->report.texts.isEmpty());
    }

    // Real presses: a greyed button ignores the mouse, an enabled one acts on release over
    // it, and a press dragged off it does nothing.
    void barTakesTheMouse()
    {
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        s->form.setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(&s->form));
        QWidget* w = s->player->widget();
        QCOMPARE(w->geometry(), QRect(10, 10, 57, 30));
        const QPoint play(14, 15), pause(42, 15);
        QTest::mouseClick(w, Qt::LeftButton, {}, pause);
        QTest::mouseClick(w, Qt::LeftButton, {}, play);
        QVERIFY(layer->calls.isEmpty());
        QVERIFY(t->report.texts.isEmpty());

        s->player->open();
        layer->calls.clear();
        QTest::mouseClick(w, Qt::LeftButton, {}, pause); // still greyed
        QVERIFY(layer->calls.isEmpty());
        QTest::mousePress(w, Qt::LeftButton, {}, play);
        QTest::mouseMove(w, QPoint(40, 40));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(layer->calls.isEmpty());
        QTest::mouseClick(w, Qt::LeftButton, {}, play);
        QCOMPARE(layer->calls, QStringList{"play"});
        QCOMPARE(s->player->mode(), Mode::Playing);
        QTest::mouseClick(w, Qt::LeftButton, {}, pause);
        QCOMPARE(s->player->mode(), Mode::Paused);
        s->form.setShown(false);
    }

    void visibleButtonsShareTheBar()
    {
        FakeMediaLayer* layer;
        Stage& s = *fresh(&layer);
        s.player->setVisibleButtons(platform::MediaPause);
        s.player->open();
        s.player->setButtonEnabled(platform::MediaPause, true);
        s.player->click(platform::MediaPlay); // not on the bar
        QCOMPARE(s.player->mode(), Mode::Stopped);
    }

    // A play or resume is answered by one notice when it ends, is stopped or superseded;
    // a pause keeps it due; a close drops it.
    void completionNotices()
    {
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        MediaPlayer& p = *s->player;
        int notices = 0;
        p.onNotify = [&] { ++notices; };
        p.open();
        p.play();
        QCoreApplication::processEvents();
        QCOMPARE(notices, 0);
        layer->finish();
        QTRY_COMPARE(notices, 1);
        p.play();
        p.play(); // superseded
        QTRY_COMPARE(notices, 2);
        p.pause();
        QTest::qWait(20);
        QCOMPARE(notices, 2);
        p.stop();
        QTRY_COMPARE(notices, 3);
        p.play();
        p.close();
        QTest::qWait(20);
        QCOMPARE(notices, 3);
    }

    void autoRewindAtTheEnd_data()
    {
        QTest::addColumn<bool>("autoRewind");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("on") << true << QStringList{"rewind", "play"};
        QTest::newRow("off") << false << QStringList{"play"};
    }
    void autoRewindAtTheEnd()
    {
        QFETCH(bool, autoRewind);
        QFETCH(QStringList, calls);
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        s->player->setAutoRewind(autoRewind);
        s->player->open();
        s->player->play();
        layer->finish();
        s->player->pause(); // a stopped clip is left alone
        layer->calls.clear();
        s->player->play();
        QCOMPARE(layer->calls, calls);
    }

    // The video is placed in the display control: at its own size after the open, then in
    // the rectangle it is given; a change of display moves an open clip's video at once.
    void videoInTheDisplay()
    {
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        QWidget* v = s->video();
        s->player->open();
        QCOMPARE(v->parentWidget(), s->panel->widget());
        QVERIFY(v->isVisibleTo(s->panel->widget()));
        QCOMPARE(v->geometry(), QRect(0, 0, 320, 240));
        s->player->setDisplayRect(s->panel->clientRect());
        QCOMPARE(v->geometry(), QRect(0, 0, 400, 300));
        QCOMPARE(s->player->displayRect(), QRect(0, 0, 400, 300));

        auto& other = s->form.add<platform::Panel>(QStringLiteral("pnl2"));
        other.setBounds(QRect(0, 300, 100, 100));
        s->player->setDisplay(&other);
        QCOMPARE(v->parentWidget(), other.widget());
        // A control without a window of its own cannot show video: the display is forgotten.
        auto& label = s->form.add<platform::Label>(QStringLiteral("Label1"));
        s->player->setDisplay(&label);
        QCOMPARE(s->player->display(), nullptr);
        QVERIFY(!v->isVisibleTo(other.widget()));

        s->player->setDisplay(s->panel);
        layer->frame = QSize();
        s->player->open(); // size unknown: the whole display
        QCOMPARE(v->geometry(), QRect(0, 0, 400, 300));
        s->player->close();
        QVERIFY(!v->isVisibleTo(s->panel->widget()));
        layer->video = false;
        s->player->open();
        QVERIFY(!v->isVisibleTo(s->panel->widget()));
        s->player->setDisplayRect(QRect(0, 0, 50, 50));
        QCOMPARE(s->player->displayRect(), QRect());
    }

    // A refused open leaves no clip: the one open before was closed first, the bar is
    // grey, the file name stays, the panel shows no video.
    void refusedOpen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        using A = FakeMediaLayer::Answer;
        QTest::newRow("missing file") << int(A::ByFile) << ""
                                      << "Resource not found.";
        QTest::newRow("layer's text") << int(A::Refuse) << "Could not demultiplex stream."
                                      << "Could not demultiplex stream.";
        QTest::newRow("no text") << int(A::Refuse) << ""
                                 << "Unknown error code";
        // Still told what the file shows: here, that it is empty.
        QTest::newRow("no answer") << int(A::Silent) << ""
                                   << "Файл видеоурока «%1» пуст (проигрыватель не ответил "
                                      "вовремя)";
    }
    void refusedOpen()
    {
        QFETCH(int, answer);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        MediaPlayer& p = *s->player;
        p.setOpenTimeout(300);
        p.open();
        p.play();
        layer->answer = FakeMediaLayer::Answer(answer);
        layer->refusal = refusal;
        const QString path = answer == int(FakeMediaLayer::Answer::ByFile)
                                 ? dir.filePath(QStringLiteral("2.avi"))
                                 : clip;
        p.setFileName(path);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(errorOf([&] { p.open(); }), message.contains("%1") ? message.arg(path) : message);
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(!p.isOpen());
        QCOMPARE(p.fileName(), path);
        QCOMPARE(bar(p), QStringLiteral("off/off"));
        QVERIFY(!s->video()->isVisibleTo(s->panel->widget()));
        QCOMPARE(layer->calls.last(), QStringLiteral("unload"));
        QCOMPARE(errorOf([&] { p.pause(); }), QStringLiteral("No MCI device open"));
    }

    // Found out once the clip is open: reported as a refused open would be, same state.
    void failureAfterTheOpen()
    {
        FakeMediaLayer* layer;
        auto s = fresh(&layer);
        s->player->open();
        s->player->play();
        s->player->setDisplayRect(s->panel->clientRect());
        layer->fail(QStringLiteral("Internal data stream error."));
        QTRY_COMPARE(t->report.texts, QStringList{"Internal data stream error."});
        QVERIFY(!s->player->isOpen());
        QCOMPARE(bar(*s->player), QStringLiteral("off/off"));
        QCOMPARE(s->player->fileName(), clip);
        QVERIFY(!s->video()->isVisibleTo(s->panel->widget()));
    }

    // The real layer, on a short clip of each codec: it opens with its picture size, plays
    // to its end, sends its notice, and plays again from the beginning.
    void realClipsOfEveryCodec_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("sound");
        QTest::newRow("Xvid, PCM") << "-c:v mpeg4 -vtag XVID -c:a pcm_s16le" << "160x120" << true;
        QTest::newRow("DivX 5, MP3") << "-c:v mpeg4 -vtag DX50 -c:a libmp3lame -b:a 32k"
                                     << "320x240" << true;
        QTest::newRow("DivX 3, MS ADPCM") << "-c:v msmpeg4 -vtag DIV3 -c:a adpcm_ms" << "160x120"
                                          << true;
        QTest::newRow("MS-MPEG4 v2, IMA ADPCM") << "-c:v msmpeg4v2 -c:a adpcm_ima_wav"
                                                << "176x144" << true;
        QTest::newRow("MJPEG, 8-bit PCM") << "-c:v mjpeg -pix_fmt yuvj420p -c:a pcm_u8"
                                          << "160x120" << true;
        QTest::newRow("Cinepak") << "-c:v cinepak -c:a pcm_s16le" << "160x120" << true;
        QTest::newRow("MS Video 1") << "-c:v msvideo1 -c:a pcm_s16le" << "160x120" << true;
        // An aspect-ratio chunk on bottom-up RGB gives GStreamer a negative ratio.
        QTest::newRow("uncompressed RGB") << "-c:v rawvideo -pix_fmt bgr24 -vf setsar=0 "
                                             "-c:a pcm_s16le"
                                          << "160x120" << true;
        QTest::newRow("no sound") << "-c:v mpeg4 -vtag XVID" << "160x120" << false;
        // Stored top-down; the palette reaches the picture only through the layer's mending.
        QTest::newRow("8-bit palette") << "-c:v rawvideo -pix_fmt pal8 -c:a pcm_u8" << "160x120"
                                       << true;
    }
    void realClipsOfEveryCodec()
    {
        QFETCH(QString, codec);
        QFETCH(QString, size);
        QFETCH(bool, sound);
        const QString file = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".avi");
        const QString made = makeClip(file, codec, size, sound);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        Stage& s = *fresh();
        MediaPlayer& p = *s.player;
        p.setFileName(file);
        QCOMPARE(errorOf([&] { p.open(); }), QString());
        QCOMPARE(p.mode(), Mode::Stopped);
        QCOMPARE(p.position(), 0);
        QVERIFY(p.mediaLayer().hasVideo());
        // At its own size where the layer can tell it (not for every codec), else over
        // the whole display.
        const QStringList wh = size.split('x');
        const QSize own(wh[0].toInt(), wh[1].toInt());
        const QSize told = p.mediaLayer().frameSize();
        QVERIFY(told.isEmpty() || told == own);
        QCOMPARE(s.video()->geometry(),
                 QRect(QPoint(0, 0), told.isEmpty() ? s.panel->bounds().size() : own));
        int notices = 0;
        p.onNotify = [&] { ++notices; };
        p.click(platform::MediaPlay);
        QTRY_COMPARE_WITH_TIMEOUT(notices, 1, 10000);
        QCOMPARE(p.mode(), Mode::Stopped);
        QCOMPARE(bar(p), QStringLiteral("on/off"));
        QVERIFY(p.position() > 800);
        p.play();
        QTRY_VERIFY(p.position() > 0 && p.position() < 800);
        QCOMPARE(p.mode(), Mode::Playing);
        QTRY_COMPARE_WITH_TIMEOUT(notices, 2, 10000);
        QVERIFY(t->report.texts.isEmpty());
    }

    // The real layer's refusals, each in words that say what is wrong with the file, the
    // layer's own text after them in parentheses (%1 is the clip's path).
    void realRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // what is wrong; %1 the path, %2 the size announced
        QTest::addColumn<QString>("layer");   // the layer's own text after it, if any
        const QString noPlugin = QStringLiteral("Your GStreamer installation is missing a plug-in.");
        QTest::newRow("missing file") << "missing" << "Нет файла видеоурока «%1»"
                                      << "Resource not found.";
        QTest::newRow("a folder named like the clip")
            << "dir" << "Вместо файла видеоурока — папка «%1»" << "";
        QTest::newRow("a pipe named like the clip")
            << "pipe" << "«%1» — не файл видеоурока, а устройство или канал" << "";
        // Refused before the layer is asked: Qt's player does not always answer for these.
        QTest::newRow("empty file") << "empty" << "Файл видеоурока «%1» пуст" << "";
        QTest::newRow("garbage named .avi")
            << "garbage" << "Файл «%1» — не видеозапись: его формат не распознан"
            << "Could not determine type of stream.";
        QTest::newRow("a web page named .avi")
            << "page" << "Файл «%1» — не видеозапись: его формат не распознан" << noPlugin;
        QTest::newRow("cut-off header")
            << "header" << "Файл видеоурока «%1» обрезан: в нём 16 байт из 24; скопируйте его заново"
            << "";
        QTest::newRow("cut off inside its stream headers")
            << "cut" << "Файл видеоурока «%1» обрезан: в нём 600 байт из %2; скопируйте его заново"
            << "";
        QTest::newRow("no decoder, no sound")
            << "codec" << "Нет декодера для видео в формате «QQQQ» (файл «%1»)" << noPlugin;
        // The sound alone would play under an empty panel.
        QTest::newRow("no decoder for the picture, sound playable")
            << "codec with sound" << "Нет декодера для видео в формате «QQQQ» (файл «%1»)" << "";
        QTest::newRow("odd folder name") << "folder" << "Нет файла видеоурока «%1»"
                                         << "Resource not found.";
    }
    void realRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString path = dir.filePath(QString(kind).replace(' ', '-') + ".avi");
        QString declared;
        std::unique_ptr<PipeWatch> pipe;
        if (kind == "garbage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 4096; ++i)
                f.putChar(char((i * 7919 + 13) % 251));
        } else if (kind == "page") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 20; ++i)
                f.write("<html><body><p>Лабораторная работа</p></body></html>\n");
        } else if (kind == "empty") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "header") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("RIFF\x10\0\0\0AVI LIST", 16));
        } else if (kind == "cut") {
            const QString made = makeClip(path, "-c:v mpeg4 -vtag XVID -c:a pcm_s16le");
            QVERIFY2(made.isEmpty(), qPrintable(made));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            declared = QLocale(QLocale::Russian).toString(f.size());
            QVERIFY(f.resize(600));
        } else if (kind.startsWith("codec")) {
            // A picture stream of an unknown four-character code.
            const QString made = makeClip(path, "-c:v mpeg4 -vtag XVID -c:a pcm_s16le",
                                          "160x120", kind == "codec with sound");
            QVERIFY2(made.isEmpty(), qPrintable(made));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            bytes.replace("XVID", "QQQQ").replace("FMP4", "QQQQ");
            f.seek(0);
            f.write(bytes);
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            pipe = std::make_unique<PipeWatch>(path);
        } else if (kind == "dir") {
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkpath("a #1 %20 b"));
            path = dir.filePath("a #1 %20 b/2.avi");
            const QString made =
                makeClip(dir.filePath("a #1 %20 b/2 .avi"), "-c:v mjpeg -an", "64x48", false);
            QVERIFY2(made.isEmpty(), qPrintable(made));
        }
        Stage& s = *fresh();
        s.player->setFileName(path);
        QFETCH(QString, layer);
        const QString wrong = declared.isEmpty() ? message.arg(path) : message.arg(path, declared);
        QCOMPARE(errorOf([&] { s.player->open(); }),
                 layer.isEmpty() ? wrong : wrong + " (" + layer + ")");
        QVERIFY(!s.player->isOpen());
        QCOMPARE(bar(*s.player), QStringLiteral("off/off"));
        QVERIFY(!s.video()->isVisibleTo(s.panel->widget()));
        // Refused without being opened: nothing may wait on a pipe with no writer.
        if (pipe)
            QVERIFY(!pipe->wasRead());
        if (kind == "folder") {
            // The same folder, the file as it is named.
            s.player->setFileName(dir.filePath("a #1 %20 b/2 .avi"));
            QCOMPARE(errorOf([&] { s.player->open(); }), QString());
        }
        QTest::qWait(200);
        QVERIFY(t->report.texts.isEmpty());
    }

    // A pause holds the picture where it is; a stop does too, and the clip stays open.
    void realPauseAndStopHold()
    {
        const QString file = dir.filePath("hold.avi");
        const QString made = makeClip(file, "-c:v mjpeg -an", "160x120", false);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        Stage& s = *fresh();
        MediaPlayer& p = *s.player;
        p.setFileName(file);
        p.open();
        p.play();
        QTRY_VERIFY(p.position() > 200);
        p.pause();
        const qint64 held = p.position();
        QTest::qWait(300);
        QVERIFY(qAbs(p.position() - held) < 50);
        p.pause();
        QTRY_VERIFY(p.position() > held + 100);
        p.stop();
        const qint64 stopped = p.position();
        QVERIFY(stopped > held);
        QTest::qWait(300);
        QVERIFY(qAbs(p.position() - stopped) < 50);
        QCOMPARE(p.mode(), Mode::Stopped);
        p.play(); // on from where it stopped
        QTRY_VERIFY(p.position() > stopped + 50);
        QVERIFY(p.position() < 1000);
    }

    // The panel goes first when a form is destroyed, with the video inside it; the player
    // closes its clip after that without touching what is gone.
    void formDestroyedWhilePlaying()
    {
        const QString file = dir.filePath("end.avi");
        const QString made = makeClip(file, "-c:v mjpeg -an", "160x120", false);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        auto s = std::make_unique<Stage>();
        s->form.setShown(true);
        s->player->setDisplay(s->panel);
        s->player->setFileName(file);
        s->player->open();
        s->player->play();
        QTRY_VERIFY(s->player->position() > 100);
        const QPointer<QWidget> video = s->video();
        const QPointer<QMediaPlayer> qtPlayer = s->player->mediaLayer().findChild<QMediaPlayer*>();
        QVERIFY(video && qtPlayer);
        const platform::Form* form = &s->form;
        s.reset();
        QVERIFY(!video);
        QVERIFY(!qtPlayer);
        const auto& forms = t->app->forms();
        QVERIFY(std::find(forms.begin(), forms.end(), form) == forms.end());
        // Nothing the toolkit still had queued for the clip reaches the user.
        QTest::qWait(1500);
        QVERIFY2(t->report.texts.isEmpty(), qPrintable(t->report.texts.join('|')));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    TestVideoPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_player.moc"
