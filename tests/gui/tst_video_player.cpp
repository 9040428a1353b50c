// The media-player component on a layer driven by hand: its button bar, notices, display
// and errors through a clip's life.
#include "tests/support/FakeMediaLayer.h"
#include "tests/support/MediaStage.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::MediaPlayer;
using testing::bar;
using testing::errorOf;
using testing::FakeMediaLayer;
using testing::Stage;
using Mode = platform::MediaPlayer::Mode;

Q_DECLARE_METATYPE(Mode)

class TestVideoPlayer : public QObject, private testing::StageSuite {
    Q_OBJECT

    // The shared stage with no clip, the component's defaults and a new fake layer.
    Stage* fresh(FakeMediaLayer** layer)
    {
        auto fake = std::make_unique<FakeMediaLayer>();
        *layer = fake.get();
        return &stage->fresh(std::move(fake), clip);
    }

private slots:
    void initTestCase() { QVERIFY(setUpSuite()); }
    void cleanupTestCase() { tearDownSuite(); }
    void init() { t->report.texts.clear(); }

    // Hidden, a clip that does not play gives its machinery back and answers as before; the
    // next operation that needs it opens it again where it stood. One that plays on
    // (behind the close box) keeps everything.
    void restsWhileHiddenAndStill_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("rests");
        QTest::addColumn<QStringList>("next"); // what the next play or resume asks
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("error");
        const QStringList back{"load clip", "seek 1200", "play"};
        QTest::newRow("playing") << "playing" << false << QStringList{"play"} << Mode::Playing
                                 << QString();
        QTest::newRow("paused") << "paused" << true << back << Mode::Playing << QString();
        QTest::newRow("stopped") << "stopped" << true << back << Mode::Playing << QString();
        QTest::newRow("ended") << "ended" << true << QStringList{"load clip", "rewind", "play"}
                               << Mode::Playing << QString();
        QTest::newRow("file gone meanwhile")
            << "gone" << true << QStringList{"load clip", "unload"} << Mode::NotOpen
            << QStringLiteral("Resource not found.");
    }
    void restsWhileHiddenAndStill()
    {
        QFETCH(QString, state);
        QFETCH(bool, rests);
        QFETCH(QStringList, next);
        QFETCH(Mode, mode);
        QFETCH(QString, error);
        FakeMediaLayer* layer;
        Stage& s = *fresh(&layer);
        MediaPlayer& p = *s.player;
        const QString file = dir.filePath(QStringLiteral("resting.avi"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        p.setFileName(file);
        QVERIFY(testing::show(&s.form));
        p.open();
        p.play();
        layer->setPosition(1200);
        if (state == QLatin1String("paused"))
            p.pause();
        else if (state == QLatin1String("stopped") || state == QLatin1String("gone"))
            p.stop();
        else if (state == QLatin1String("ended"))
            layer->finish();
        const Mode before = p.mode();
        const qint64 at = p.position();
        const QString barBefore = bar(p);
        layer->calls.clear();
        s.form.setShown(false);
        QTRY_COMPARE(p.isResting(), rests);
        QCOMPARE(layer->calls, rests ? QStringList{"release"} : QStringList{});
        QVERIFY(testing::show(&s.form));
        QCOMPARE(p.mode(), before);
        QCOMPARE(p.position(), at);
        QCOMPARE(p.length(), 4000);
        QCOMPARE(bar(p), barBefore);
        if (state == QLatin1String("gone"))
            QVERIFY(QFile::remove(file));
        layer->calls.clear();
        const QString raised = errorOf([&] {
            if (before == Mode::Paused)
                p.pause();
            else
                p.play();
        });
        QCOMPARE(raised, error);
        next.replaceInStrings(QStringLiteral("load clip"), QStringLiteral("load ") + file);
        QCOMPARE(layer->calls, next);
        QCOMPARE(p.mode(), mode);
        QVERIFY(!p.isResting());
        if (mode == Mode::NotOpen)
            QCOMPARE(bar(p), QStringLiteral("off/off"));
        p.close();
        s.form.setShown(false);
    }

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
        QVERIFY(testing::show(&s->form));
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
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestVideoPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_player.moc"
