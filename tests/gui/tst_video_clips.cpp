// The real media layer under the player, on short clips of every codec the course videos
// use, and on files that are not clips at all. The clips are made with ffmpeg; with no sound
// device they play silently.
#include "tests/support/Clips.h"
#include "tests/support/MediaStage.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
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

using platform::MediaPlayer;
using testing::bar;
using testing::errorOf;
using testing::Stage;
using Mode = platform::MediaPlayer::Mode;

namespace {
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
} // namespace

class TestVideoClips : public QObject, private testing::StageSuite {
    Q_OBJECT

    // The shared stage with no clip, the component's defaults and a new real layer.
    Stage* fresh() { return &stage->fresh(std::make_unique<platform::QtMediaLayer>(), clip); }

private slots:
    void initTestCase() { QVERIFY(setUpSuite()); }
    void cleanupTestCase() { tearDownSuite(); }
    void init() { t->report.texts.clear(); }

    // The real layer, on a short clip of each codec: it opens with its picture size, plays
    // to its end, sends its notice, and plays again from the beginning.
    void realClipsOfEveryCodec_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("sound");
        QTest::newRow("Xvid, PCM") << "-c:v mpeg4 -vtag XVID -c:a pcm_s16le"
                                   << "160x120" << true;
        QTest::newRow("DivX 5, MP3") << "-c:v mpeg4 -vtag DX50 -c:a libmp3lame -b:a 32k"
                                     << "320x240" << true;
        QTest::newRow("DivX 3, MS ADPCM") << "-c:v msmpeg4 -vtag DIV3 -c:a adpcm_ms"
                                          << "160x120" << true;
        QTest::newRow("MS-MPEG4 v2, IMA ADPCM") << "-c:v msmpeg4v2 -c:a adpcm_ima_wav"
                                                << "176x144" << true;
        QTest::newRow("MJPEG, 8-bit PCM") << "-c:v mjpeg -pix_fmt yuvj420p -c:a pcm_u8"
                                          << "160x120" << true;
        QTest::newRow("Cinepak") << "-c:v cinepak -c:a pcm_s16le"
                                 << "160x120" << true;
        QTest::newRow("MS Video 1") << "-c:v msvideo1 -c:a pcm_s16le"
                                    << "160x120" << true;
        // An aspect-ratio chunk on bottom-up RGB gives GStreamer a negative ratio.
        QTest::newRow("uncompressed RGB") << "-c:v rawvideo -pix_fmt bgr24 -vf setsar=0 "
                                             "-c:a pcm_s16le"
                                          << "160x120" << true;
        QTest::newRow("no sound") << "-c:v mpeg4 -vtag XVID"
                                  << "160x120" << false;
        // Stored top-down; the palette reaches the picture only through the layer's mending.
        QTest::newRow("8-bit palette") << "-c:v rawvideo -pix_fmt pal8 -c:a pcm_u8"
                                       << "160x120" << true;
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
        QTest::addColumn<QString>("layer"); // the layer's own text after it, if any
        const QString noPlugin
            = QStringLiteral("Your GStreamer installation is missing a plug-in.");
        QTest::newRow("missing file") << "missing"
                                      << "Нет файла видеоурока «%1»"
                                      << "Resource not found.";
        QTest::newRow("a folder named like the clip") << "dir"
                                                      << "Вместо файла видеоурока — папка «%1»"
                                                      << "";
        QTest::newRow("a pipe named like the clip")
            << "pipe"
            << "«%1» — не файл видеоурока, а устройство или канал"
            << "";
        // Refused before the layer is asked: Qt's player does not always answer for these.
        QTest::newRow("empty file") << "empty"
                                    << "Файл видеоурока «%1» пуст"
                                    << "";
        QTest::newRow("garbage named .avi") << "garbage"
                                            << "Файл «%1» — не видеозапись: его формат не распознан"
                                            << "Could not determine type of stream.";
        QTest::newRow("a web page named .avi")
            << "page"
            << "Файл «%1» — не видеозапись: его формат не распознан" << noPlugin;
        QTest::newRow("cut-off header")
            << "header"
            << "Файл видеоурока «%1» обрезан: в нём 16 байт из 24; скопируйте его заново"
            << "";
        QTest::newRow("cut off inside its stream headers")
            << "cut"
            << "Файл видеоурока «%1» обрезан: в нём 600 байт из %2; скопируйте его заново"
            << "";
        QTest::newRow("no decoder, no sound")
            << "codec"
            << "Нет декодера для видео в формате «QQQQ» (файл «%1»)" << noPlugin;
        // The sound alone would play under an empty panel.
        QTest::newRow("no decoder for the picture, sound playable")
            << "codec with sound"
            << "Нет декодера для видео в формате «QQQQ» (файл «%1»)"
            << "";
        // A hostile header: its only chunk claims 4 GiB, which a 32-bit step walked round to
        // nothing, so the header walk never ended.
        QTest::newRow("chunk of 4 GiB after the RIFF")
            << "junk"
            << "Файл видеоурока «%1» обрезан; скопируйте его заново"
            << "";
        // Played, these showed a black panel and no word.
        QTest::newRow("picture of no size")
            << "no size"
            << "Файл видеоурока «%1» испорчен: в его заголовке размер кадра 0 × 120; "
               "скопируйте его заново"
            << "";
        QTest::newRow("picture of no bits")
            << "no bits"
            << "Файл видеоурока «%1» испорчен: в его заголовке у видео 0 бит на точку; "
               "скопируйте его заново"
            << "";
        QTest::newRow("odd folder name") << "folder"
                                         << "Нет файла видеоурока «%1»"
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
            const QString made = makeClip(path, "-c:v mpeg4 -vtag XVID -c:a pcm_s16le", "160x120",
                kind == "codec with sound");
            QVERIFY2(made.isEmpty(), qPrintable(made));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            bytes.replace("XVID", "QQQQ").replace("FMP4", "QQQQ");
            f.seek(0);
            f.write(bytes);
        } else if (kind == "junk") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("RIFF\x10\0\0\0AVI JUNK\xf8\xff\xff\xff\0\0\0\0", 24));
        } else if (kind.startsWith("no ")) {
            const QString made = makeClip(path, "-c:v mpeg4 -vtag XVID -c:a pcm_s16le");
            QVERIFY2(made.isEmpty(), qPrintable(made));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            // The picture's format: its width at 4, its bits per point at 14.
            const qsizetype format = bytes.indexOf("strf", bytes.indexOf("vids")) + 8;
            QVERIFY(format > 8);
            if (kind == "no size")
                bytes.replace(format + 4, 4, QByteArray(4, '\0'));
            else
                bytes.replace(format + 14, 2, QByteArray(2, '\0'));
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
            const QString made
                = makeClip(dir.filePath("a #1 %20 b/2 .avi"), "-c:v mjpeg -an", "64x48", false);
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
    TestVideoClips test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_clips.moc"
