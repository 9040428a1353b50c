#include "media/MediaLayer.h"

#include "media/AviHeader.h"
#include "media/ClipRefusal.h"
#include "media/PalettedVideo.h"
#include "media/VideoPicture.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <malloc.h>

namespace platform {

namespace {
// Off by default: QT_LOGGING_RULES='textbook.*=true' shows what a course met.
Q_LOGGING_CATEGORY(lcMedia, "textbook.media", QtCriticalMsg)
bool cannotPlay(const QString& path)
{
    if (QFileInfo(path).size() == 0)
        return true;
    const AviHeader h = readAviHeader(QFile::encodeName(path).toStdString());
    return h.riff && (!h.headerComplete || h.emptyPicture());
}

bool hasPictureStream(const QString& path)
{
    const AviHeader h = readAviHeader(QFile::encodeName(path).toStdString());
    for (const AviStream& s : h.streams)
        if (s.type == "vids")
            return true;
    return false;
}

// The player must never draw into a video output that is gone (GStreamer crashes at the
// next state change), and the widget lives inside a panel that may be destroyed first.
class VideoSurface final : public VideoPicture {
public:
    std::function<void()> onDestroy;
    ~VideoSurface() override
    {
        if (onDestroy)
            onDestroy();
    }
};

// What the C library keeps of freed memory (the pipeline's threads each had an arena of
// their own) goes back to the system; once more a little later, for the threads' last.
void trimHeap()
{
    malloc_trim(0);
    QTimer::singleShot(1000, qApp, [] { malloc_trim(0); });
}
} // namespace

QtMediaLayer::QtMediaLayer()
    : m_audio(new QAudioOutput(this))
{
    mendPalettedVideo();
}

QtMediaLayer::~QtMediaLayer()
{
    if (m_player)
        m_player->stop();
    if (m_video) {
        static_cast<VideoSurface*>(m_video.data())->onDestroy = nullptr;
        if (m_player)
            m_player->setVideoOutput(static_cast<QObject*>(nullptr));
        delete m_video.data();
    }
}

// The toolkit's player, with its pipeline, is made for a load and given back at release.
void QtMediaLayer::makePlayer()
{
    m_player = new QMediaPlayer(this);
    // Without an audio output Qt leaves the sound stream unlinked and GStreamer stops the
    // clip with "Internal data stream error"; with no sound device the clip plays silently.
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(picture()->videoSink());
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] { statusChanged(); });
    connect(m_player, &QMediaPlayer::errorOccurred, this, &QtMediaLayer::playerError);
}

void QtMediaLayer::playerError(QMediaPlayer::Error error, const QString& text)
{
    if (error != QMediaPlayer::NoError)
        errorOccurred(text);
}

// A player that failed keeps posting the rest of its errors for a while, and would post
// them against the next file; the next load makes a fresh one instead.
void QtMediaLayer::dropPlayer()
{
    QMediaPlayer* old = m_player;
    if (!old)
        return;
    m_player = nullptr;
    disconnect(old, nullptr, this, nullptr);
    old->stop();
    old->setVideoOutput(static_cast<QObject*>(nullptr));
    old->setAudioOutput(nullptr);
    old->setParent(nullptr);
    old->deleteLater();
}

void QtMediaLayer::detachVideo()
{
    if (m_player) {
        m_player->stop();
        m_player->setVideoOutput(static_cast<QObject*>(nullptr));
    }
    m_video = nullptr;
}

QWidget* QtMediaLayer::videoOutput()
{
    return picture();
}

// A clip opened again where it rested shows its old picture until it moves.
void QtMediaLayer::showFrames()
{
    if (m_video)
        m_video->showFrames();
}

VideoPicture* QtMediaLayer::picture()
{
    if (!m_video) {
        auto* v = new VideoSurface;
        v->setAspectRatioMode(Qt::IgnoreAspectRatio);
        v->hide();
        v->onDestroy = [this] { detachVideo(); };
        m_video = v;
        if (m_player)
            m_player->setVideoSink(v->videoSink());
    }
    return m_video;
}

void QtMediaLayer::load(const QString& path)
{
    if (m_phase == Phase::Failed)
        dropPlayer();
    m_phase = Phase::Loading;
    m_path = path;
    m_failureText.clear();
    const int load = ++m_loads;
    const QFileInfo file(path);
    // GStreamer opens the file on this thread: a pipe with no writer would never answer.
    // An empty file, an AVI whose header is cut off or whose picture has no size or no bits
    // cannot play, and Qt's player now and then loses GStreamer's error on such a header and
    // never answers at all, or shows black.
    if ((file.exists() && !file.isFile()) || (file.isFile() && cannotPlay(path))) {
        QTimer::singleShot(0, this, [this, load] {
            if (load == m_loads)
                errorOccurred(QString());
        });
        return;
    }
    if (!m_player)
        makePlayer();
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void QtMediaLayer::unload()
{
    ++m_loads;
    const bool failed = m_phase == Phase::Failed;
    m_phase = Phase::Idle;
    if (failed) {
        dropPlayer();
        return;
    }
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
}

void QtMediaLayer::release()
{
    ++m_loads;
    m_phase = Phase::Idle;
    if (!m_player)
        return;
    QMediaPlayer* old = m_player;
    m_player = nullptr;
    disconnect(old, nullptr, this, nullptr);
    // The picture stays as it stands: what the stopping player draws is not shown.
    if (m_video)
        m_video->keep();
    old->setVideoOutput(static_cast<QObject*>(nullptr));
    old->stop();
    old->setAudioOutput(nullptr);
    // Now, not later: the pipeline's threads end here and their memory can be trimmed.
    delete old;
    trimHeap();
}

void QtMediaLayer::play()
{
    showFrames();
    if (m_player)
        m_player->play();
}

void QtMediaLayer::pause()
{
    if (m_player)
        m_player->pause();
}

void QtMediaLayer::rewind()
{
    showFrames();
    if (m_player)
        m_player->setPosition(0);
}

void QtMediaLayer::seek(qint64 ms)
{
    showFrames();
    if (m_player)
        m_player->setPosition(ms);
}

qint64 QtMediaLayer::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 QtMediaLayer::duration() const
{
    return m_player ? m_player->duration() : 0;
}

bool QtMediaLayer::hasVideo() const
{
    return m_player && m_player->hasVideo();
}

QSize QtMediaLayer::frameSize() const
{
    return m_player ? m_player->metaData().value(QMediaMetaData::Resolution).toSize() : QSize();
}

void QtMediaLayer::statusChanged()
{
    if (!m_player)
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
        if (m_phase == Phase::Loading) {
            // A picture stream nothing here decodes is dropped without a word; the sound
            // alone would play under an empty panel.
            if (!m_player->hasVideo() && hasPictureStream(m_path)) {
                fail(QString(), ClipStage::NoPicture);
                break;
            }
            m_phase = Phase::Loaded;
            emit loaded();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        if (m_phase == Phase::Loaded)
            emit finished();
        break;
    case QMediaPlayer::InvalidMedia:
        // Normally an error with GStreamer's text came first and this is a repeat.
        errorOccurred(QString());
        break;
    default:
        break;
    }
}

void QtMediaLayer::errorOccurred(const QString& text)
{
    fail(text, m_phase == Phase::Loaded ? ClipStage::Playing : ClipStage::Opening);
}

void QtMediaLayer::fail(const QString& text, ClipStage stage)
{
    // GStreamer follows its first, telling error with vaguer ones; only the first counts.
    if (m_phase != Phase::Loading && m_phase != Phase::Loaded)
        return;
    m_phase = Phase::Failed;
    m_failureText = text;
    qCInfo(lcMedia) << "clip failed:" << m_path << "stage" << int(stage) << "GStreamer:" << text;
    emit failed(clipRefusal(m_path, text, stage));
}

} // namespace platform
