// Bad content on the screens as the program creates them: documents that are missing, empty,
// garbage or under a "1" that is a file; clips that are missing, empty, garbage, cut off,
// of an unknown codec, a folder, or never answered; and a media layer that fails while a
// clip plays. Each ends as documented and in good time, and the next good clip plays.
#include "tests/support/Clips.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"

#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "media/MediaLayer.h"
#include "player/MediaPlayer.h"
#include "screens/AllScreens.h"
#include "tests/support/FakeMediaLayer.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

using Mode = platform::MediaPlayer::Mode;

namespace {
// A clip of one colour; what went wrong, empty when made.
QString makeClip(const QString& path, int seconds)
{
    return testing::makeClip(path,
        testing::Clip()
            .picture(QStringLiteral("color=c=green"))
            .size(QStringLiteral("64x48"))
            .rate(10)
            .seconds(seconds));
}

QByteArray garbage(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7919 + 13) % 251);
    return b;
}

// The real layer under a player, to make it fail as GStreamer does when a clip is lost.
platform::QtMediaLayer* realLayer(platform::MediaPlayer& p)
{
    return dynamic_cast<platform::QtMediaLayer*>(&p.mediaLayer());
}
} // namespace

class TestBadContent : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    // Every screen afresh for each test: a clip left playing, a layer swapped or a report
    // shown by one test is not the next one's.
    std::unique_ptr<testing::ScreensFixture> m_screens;
    testing::TestApp* m_t = nullptr;

    QString video(const QString& name) const
    {
        return m_root.filePath(QStringLiteral("Video/") + name);
    }
    TForm29* screen() const { return Screens().Form29; }

    // A title click as the program runs it; the milliseconds it took.
    qint64 click(void (TForm29::*title)())
    {
        QElapsedTimer took;
        took.start();
        m_t->app->run([&] { (screen()->*title)(); });
        return took.elapsed();
    }

    bool goodClipPlays()
    {
        m_t->report.texts.clear();
        click(&TForm29::Label7Click);
        platform::MediaPlayer& p = screen()->mp1();
        return m_t->report.texts.isEmpty() && p.mode() == Mode::Playing
            && testing::waitUntil([&] { return p.position() > 0; }, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(testing::writeContent(m_root.path()));
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("Video"))));
        for (const auto& [name, seconds] : {std::pair{"7.avi", 2}, std::pair{"8.avi", 30}}) {
            const QString made = makeClip(video(QString::fromLatin1(name)), seconds);
            QVERIFY2(made.isEmpty(), qPrintable(made));
        }
        // Spoilt pages: empty and garbage (missing ones are simply not there).
        QVERIFY(testing::writeFile(m_root.filePath(QStringLiteral("1/lab6.htm")), {}));
        QVERIFY(testing::writeFile(m_root.filePath(QStringLiteral("1/lab7.htm")), garbage(65536)));
        QVERIFY(QFile::remove(m_root.filePath(QStringLiteral("1/lab5.htm"))));
    }

    void init()
    {
        m_screens = std::make_unique<testing::ScreensFixture>(m_root.path());
        m_t = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
    }

    void cleanup()
    {
        m_t = nullptr;
        m_screens.reset();
    }

    void documents_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("loads"); // whether the engine calls the load a success
        QTest::newRow("missing") << "Form17" << false;
        QTest::newRow("empty") << "Form18" << true;
        QTest::newRow("binary garbage") << "Form19" << true;
        QTest::newRow("good, next to them") << "Form20" << true;
    }
    void documents()
    {
        QFETCH(QString, form);
        QFETCH(bool, loads);
        platform::BrowserView* v = testing::browser(form);
        QVERIFY(v);
        QSignalSpy finished(v->view(), &QWebEngineView::loadFinished);
        // Asked again, so that the answer is seen here.
        m_t->app->run([&] { v->navigate(v->requestedUrl().toLocalFile()); });
        QVERIFY(finished.count() > 0 || testing::waitUntil([&] { return finished.count() > 0; }));
        QCOMPARE(finished.last().first().toBool(), loads);
        // The view shows a page of its own all the same, and answers.
        QVERIFY(
            testing::evaluate(v, QStringLiteral("document.readyState")).toString() == "complete");
        QCOMPARE(m_t->report.texts, QStringList());
    }

    // A "1" that is a file: every view shows the engine's page for an address it cannot open.
    void oneIsAFile()
    {
        QTemporaryDir root;
        QVERIFY(testing::writeFile(root.filePath(QStringLiteral("1")), "not a folder"));
        cleanup();
        {
            testing::ScreensFixture s(root.path());
            QVERIFY2(s.ready(), qPrintable(s.error()));
            // No event handled yet: every answer is still to come.
            std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
            for (platform::Form* f : Screens().order)
                if (auto* v = f->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1")))
                    spies.emplace_back(f->name(),
                        std::make_unique<QSignalSpy>(v->view(), &QWebEngineView::loadFinished));
            QCOMPARE(spies.size(), size_t(testing::kBrowserScreens));
            for (const auto& [name, finished] : spies) {
                const QSignalSpy& spy = *finished;
                QVERIFY2(testing::waitUntil([&] { return spy.count() > 0; }), qPrintable(name));
                QCOMPARE(finished->last().first().toBool(), false);
            }
            QCOMPARE(s.t.report.texts, QStringList());
        }
    }

    void clips_data()
    {
        QTest::addColumn<QString>("kind");
        // What the student is told; %1 is the clip's path.
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "Нет файла видеоурока «%1» (Resource not found.)";
        QTest::newRow("empty") << "empty"
                               << "Файл видеоурока «%1» пуст.";
        QTest::newRow("garbage") << "garbage"
                                 << "Файл «%1» — не видеозапись: его формат не распознан (Could "
                                    "not determine type of stream.)";
        QTest::newRow("unknown codec")
            << "codec"
            << "Нет декодера для видео в формате «QQQQ» (файл «%1») (Your GStreamer "
               "installation is missing a plug-in.)";
        QTest::newRow("a folder named 1.avi") << "folder"
                                              << "Вместо файла видеоурока — папка «%1».";
        QTest::newRow("never answers")
            << "silent"
            << "Файл «%1» — не видеозапись: его формат не распознан (проигрыватель не ответил "
               "вовремя)";
    }
    void clips()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString path = video(QStringLiteral("1.avi"));
        QDir(path).removeRecursively();
        QFile::remove(path);
        screen()->mp1().setMediaLayer(std::make_unique<platform::QtMediaLayer>());
        if (kind == "empty") {
            QVERIFY(testing::writeFile(path, {}));
        } else if (kind == "garbage") {
            QVERIFY(testing::writeFile(path, garbage(262144)));
        } else if (kind == "codec") {
            const QString made = makeClip(path, 1);
            QVERIFY2(made.isEmpty(), qPrintable(made));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray bytes = f.readAll().replace("MJPG", "QQQQ").replace("mjpg", "qqqq");
            f.seek(0);
            f.write(bytes);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "silent") {
            QVERIFY(testing::writeFile(path, "whatever"));
            auto fake = std::make_unique<testing::FakeMediaLayer>();
            fake->answer = testing::FakeMediaLayer::Answer::Silent;
            screen()->mp1().setMediaLayer(std::move(fake));
        }
        const qint64 took = click(&TForm29::Label1Click);
        QVERIFY2(took < 6000, qPrintable(QString::number(took)));
        QCOMPARE(m_t->report.texts.size(), 1);
        const QString text = m_t->report.texts.first();
        QCOMPARE(text, message.arg(path));
        QCOMPARE(m_t->report.captions.last(), m_t->app->title());
        QVERIFY(!screen()->mp1().isOpen());
        QCOMPARE(screen()->mp1().fileName(), path);
        screen()->mp1().setMediaLayer(std::make_unique<platform::QtMediaLayer>());
        QVERIFY(goodClipPlays());
    }

    // Half a clip is what there is: it plays, and ends.
    void clipCutOffHalfway()
    {
        const QString path = video(QStringLiteral("1.avi"));
        QDir(path).removeRecursively();
        QFile::remove(path);
        const QString made = makeClip(path, 4);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QFile f(path);
        QVERIFY(f.resize(f.size() / 2));
        platform::MediaPlayer& p = screen()->mp1();
        click(&TForm29::Label1Click);
        QCOMPARE(m_t->report.texts, QStringList());
        QCOMPARE(p.mode(), Mode::Playing);
        QVERIFY(testing::waitUntil([&] { return p.mode() == Mode::Stopped; }, 10000));
        QCOMPARE(m_t->report.texts, QStringList());
        QVERIFY(goodClipPlays());
    }

    // The media layer loses a clip that plays: that clip is closed and the error reported
    // once; the program and the next clip go on.
    void failureWhilePlaying()
    {
        platform::MediaPlayer& p = screen()->mp1();
        click(&TForm29::Label8Click);
        QVERIFY(testing::waitUntil([&] { return p.position() > 300; }, 10000));
        platform::QtMediaLayer* layer = realLayer(p);
        QVERIFY(layer);
        // A report of no error is none: the clip plays on.
        layer->playerError(QMediaPlayer::NoError, QString());
        testing::waitUntil([] { return false; }, 300);
        QVERIFY(p.isOpen());
        QCOMPARE(p.mode(), Mode::Playing);
        QCOMPARE(m_t->report.texts, QStringList());
        layer->playerError(
            QMediaPlayer::ResourceError, QStringLiteral("Could not read from resource."));
        layer->playerError(
            QMediaPlayer::ResourceError, QStringLiteral("Internal data stream error."));
        QVERIFY(testing::waitUntil([&] { return !p.isOpen(); }, 5000));
        testing::waitUntil([] { return false; }, 300);
        QCOMPARE(m_t->report.texts,
            QStringList{QStringLiteral("Видеоурок «%1» прервался (Could not read from "
                                       "resource.)")
                            .arg(video(QStringLiteral("8.avi")))});
        QVERIFY(goodClipPlays());
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestBadContent>(argc, argv);
}

#include "tst_bad_content.moc"
