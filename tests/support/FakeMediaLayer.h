#pragma once

#include "media/MediaLayer.h"

#include <QColor>
#include <QStringList>

namespace testing {

// A media layer driven by hand, for the component's state machine: it records what it was
// asked, answers loads one turn of the event loop later, and finishes or fails on demand.
// Its video output is a plain widget of one colour.
class FakeMediaLayer final : public platform::MediaLayer {
    Q_OBJECT
public:
    enum class Answer {
        ByFile, // loaded when the file exists, else refused with "Resource not found."
        Load,
        Refuse, // refused with `refusal`
        Silent, // never answered
    };

    FakeMediaLayer();
    ~FakeMediaLayer() override;

    // Driver.
    Answer answer = Answer::ByFile;
    QString refusal = QStringLiteral("Could not determine type of stream.");
    bool video = true;
    QSize frame{320, 240};
    void setDuration(qint64 ms) { m_duration = ms; }
    void setPosition(qint64 ms) { m_position = ms; }
    // A playing clip reaches its end.
    void finish();
    // The layer loses the clip (or refuses a load in progress) now.
    void fail(const QString& description);

    // What the component asked, in order: "load <path>", "unload", "release", "play",
    // "pause", "rewind", "seek <ms>".
    QStringList calls;
    bool isPlaying() const { return m_playing; }
    static constexpr QRgb VideoColour = 0xffff00ff;

    void load(const QString& path) override;
    void unload() override;
    void release() override;
    void play() override;
    void pause() override;
    void rewind() override;
    void seek(qint64 ms) override;
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    bool hasVideo() const override { return m_loaded && video; }
    QSize frameSize() const override { return m_loaded && video ? frame : QSize(); }
    QWidget* videoOutput() override;

private:
    QPointer<QWidget> m_video;
    qint64 m_duration = 4000;
    qint64 m_position = 0;
    bool m_loaded = false;
    bool m_playing = false;
    int m_generation = 0;
};

} // namespace testing
