#pragma once

#include "core/forms/Windowed.h"

#include <QPointer>
#include <memory>

namespace platform {

class MediaLayer;
class VideoComforts;

enum MediaButton : unsigned { MediaPlay = 1, MediaPause = 2 };
inline constexpr unsigned AllMediaButtons = MediaPlay | MediaPause;

// The media-player component: one clip at a time, opened from a file, its video drawn into
// a display control, and a small bar of its own buttons. Open returns once the clip is open
// or refused; play returns at once and a completion notice follows; pause pauses or
// resumes; stop holds the clip where it is, still open. Errors are raised as
// platform::Error, to reach the default error report.
class MediaPlayer final : public WindowedControl {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    MediaPlayer(Form& owner, QString name);
    // An open clip is closed.
    ~MediaPlayer() override;

    // The real layer is made when first needed; tests put a fake one in. Closes first.
    void setMediaLayer(std::unique_ptr<MediaLayer> layer);
    MediaLayer& mediaLayer();

    const QString& fileName() const { return m_fileName; }
    // Only stored, for the next open.
    void setFileName(const QString& path) { m_fileName = path; }

    // A windowed control the video is drawn into. An open clip with video moves there at
    // once; a control without a window of its own is refused and the display forgotten.
    void setDisplay(Control* display);
    Control* display() const { return m_display; }
    // The part of the display control's window the video is stretched into; does nothing
    // without an open clip with video.
    void setDisplayRect(const QRect& r);
    QRect displayRect() const;

    bool autoRewind() const { return m_autoRewind; }
    void setAutoRewind(bool on) { m_autoRewind = on; }
    // The component enables and greys its own buttons as the clip goes (AutoEnable).
    unsigned visibleButtons() const { return m_visible; }
    void setVisibleButtons(unsigned buttons);
    bool isButtonEnabled(MediaButton b) const { return m_enabled & b; }
    void setButtonEnabled(MediaButton b, bool on);
    // What pressing and releasing an enabled button of the bar does.
    void click(MediaButton b);
    // Where a visible button lies on the bar.
    QRect buttonRect(MediaButton b) const;

    // Opens `fileName`, closing an open clip first; returns with the clip open at its
    // beginning and not playing, or raises the layer's description of the refusal.
    void open();
    void close();
    void play();
    void pause();
    void stop();
    // Moves an open clip to a position, kept within the clip; it goes on playing, or stays
    // paused or stopped, as it was.
    void seek(qint64 ms);

    bool isOpen() const { return m_mode != Mode::NotOpen; }
    // The open clip's machinery was given back while its screen is hidden and the clip
    // does not play; the next operation that needs it opens the clip again, at the same
    // place. Until then it looks and answers as a stopped or paused clip does.
    bool isResting() const { return m_resting; }
    Mode mode() const { return m_mode; }
    qint64 position() const;
    qint64 length() const;
    // How long open waits for the layer's answer.
    void setOpenTimeout(int ms) { m_openTimeout = ms; }

    // The seek strip, the keys and the whole-display picture of the video screen.
    VideoComforts& comforts() const { return *m_comforts; }

    // The completion notice of a play or resume: it ended, or was stopped or superseded.
    Handler onNotify;

private:
    class Bar;
    void placeVideo(const QRect& r);
    void hideVideo();
    void setEnabledButtons(unsigned buttons);
    void requestNotice();
    void deliverNotice();
    void layerFinished();
    void layerFailed(const QString& description);
    enum class Answer { None, Loaded, Refused };
    Answer loadAndWait(const QString& path, QString& why);
    bool clipHasVideo() const;
    void restSoon();
    void rest();
    void wake();

    Bar* m_bar;
    VideoComforts* m_comforts; // a child of the bar
    std::unique_ptr<MediaLayer> m_layer;
    QString m_fileName;
    Control* m_display = nullptr;
    QPointer<QWidget> m_displayWidget;
    QPointer<QWidget> m_video;
    QRect m_videoRect;
    Mode m_mode = Mode::NotOpen;
    bool m_atEnd = false;
    bool m_opening = false;
    bool m_autoRewind = true;
    unsigned m_visible = AllMediaButtons;
    unsigned m_enabled = 0;
    bool m_noticePending = false;
    bool m_resting = false;
    QString m_openFile; // what the open clip was opened from
    qint64 m_restPosition = 0;
    qint64 m_restLength = 0;
    bool m_restVideo = false;
    int m_clip = 0; // counts closes, so that a closed clip's late news is dropped
    int m_openTimeout = 5000;
};

} // namespace platform
