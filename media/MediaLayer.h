#pragma once

#include "media/ClipRefusal.h"

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QAudioOutput;
class QWidget;

namespace platform {

class VideoPicture;

// What the media-player component needs of the machinery that decodes and shows a clip.
// It knows nothing of modes, notices or buttons: those are the component's.
class MediaLayer : public QObject {
    Q_OBJECT
public:
    // Starts opening a file; the answer comes later as loaded() or failed().
    virtual void load(const QString& path) = 0;
    // Forgets the clip, wherever it stands. No answer is sent for a load in progress.
    virtual void unload() = 0;
    // Forgets the clip as unload() does and gives back all it held (its decoders, buffers
    // and pipeline); the picture last shown stays in the video output. The next load
    // builds anew what it needs.
    virtual void release() { unload(); }
    virtual void play() = 0; // from the current position
    virtual void pause() = 0; // hold at the current position
    virtual void rewind() = 0; // to the beginning, without playing
    virtual void seek(qint64 ms) = 0; // to a position, playing or not as before
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual bool hasVideo() const = 0;
    // The clip's own picture size; empty when the layer cannot tell.
    virtual QSize frameSize() const = 0;
    // The widget the pictures are drawn into, hidden and without a parent until the
    // component places it in its display control. It stays the layer's.
    virtual QWidget* videoOutput() = 0;

signals:
    // The clip is open, at its beginning, not playing.
    void loaded();
    // The file cannot be played: during a load, the open is refused; later, the clip is
    // lost. The description tells what is wrong; empty when the layer cannot say.
    void failed(const QString& description);
    // A playing clip reached its end.
    void finished();
};

// The real layer: Qt Multimedia on GStreamer.
class QtMediaLayer final : public MediaLayer {
    Q_OBJECT
public:
    QtMediaLayer();
    ~QtMediaLayer() override;

    void load(const QString& path) override;
    void unload() override;
    void release() override;
    void play() override;
    void pause() override;
    void rewind() override;
    void seek(qint64 ms) override;
    qint64 position() const override;
    qint64 duration() const override;
    bool hasVideo() const override;
    QSize frameSize() const override;
    QWidget* videoOutput() override;
    // The same widget, as what it is.
    VideoPicture* picture();

    // GStreamer's own words for what failed the clip, untranslated; empty when it gave none
    // or nothing failed.
    const QString& failureText() const { return m_failureText; }

    // An error of the toolkit's player, as the toolkit reports it: its code (NoError is
    // none) and GStreamer's text. The player's own reports come here; a test calls it to
    // make the real layer fail on purpose, as when a clip's file is lost while it plays.
    void playerError(QMediaPlayer::Error error, const QString& text);

private:
    void statusChanged();
    void errorOccurred(const QString& text);
    void fail(const QString& text, ClipStage stage);
    void detachVideo();
    void makePlayer();
    void dropPlayer();
    void showFrames();

    enum class Phase { Idle, Loading, Loaded, Failed };
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio;
    QPointer<VideoPicture> m_video;
    Phase m_phase = Phase::Idle;
    QString m_path;
    QString m_failureText;
    int m_loads = 0;
};

} // namespace platform
