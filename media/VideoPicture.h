#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

namespace platform {

// Where a clip's pictures are drawn: a plain widget painted from a video sink, each frame
// scaled smoothly (bilinear) to the widget, stretched or with its proportions kept. The
// last picture stays when the clip's machinery is given back, so a stopped clip looks the
// same whether its pipeline is open or not.
class VideoPicture : public QWidget {
public:
    VideoPicture();
    ~VideoPicture() override;

    QVideoSink* videoSink() const { return m_sink; }
    Qt::AspectRatioMode aspectRatioMode() const { return m_aspect; }
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    // The last frame as it is drawn, at the clip's own size; null before the first.
    QImage picture() const;
    // The part of the widget the picture covers; the rest is black.
    QRect pictureRect() const;
    // Keeps the last frame as a picture of its own and lets go of the frame's buffer and
    // of the sink's hold on it, so that nothing of a pipeline given back stays. Frames
    // that come later are not shown (a stopping pipeline sends its first one again) until
    // showFrames().
    void keep();
    void showFrames() { m_held = false; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void frameArrived(const QVideoFrame& frame);
    QVideoSink* m_sink;
    // The newest frame, converted only when it is drawn: frames that arrive faster than
    // the screen is painted cost nothing.
    mutable QVideoFrame m_frame;
    mutable QImage m_image;
    Qt::AspectRatioMode m_aspect = Qt::IgnoreAspectRatio;
    bool m_held = false;
};

// The picture at `target`'s size as VideoPicture draws it: for tests and the checker.
QImage smoothlyScaled(const QImage& picture, const QSize& target);

} // namespace platform
