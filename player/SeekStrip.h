#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

class QKeyEvent;

namespace platform {

class MediaPlayer;

// A thin strip along the bottom of the video picture: how far the clip has played, and
// its position and length as text. A click or a drag along it seeks. The strip is a small
// window of its own that lies over the picture's bottom edge, so that it shows the same in
// the panel and over the picture on the whole display.
class SeekStrip final : public QWidget {
public:
    SeekStrip(MediaPlayer& player, QWidget* video);

    // "m:ss", or "h:mm:ss" from an hour on.
    static QString clock(qint64 ms);
    // "position / length", as the strip shows it.
    QString text() const;
    // The part of the strip that stands for the clip, from its beginning to its end.
    QRect track() const;
    // The position a point of the strip stands for.
    qint64 positionAt(int x) const;
    // Lays the strip over the bottom of the picture and brings it to the front.
    void follow();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void seekTo(int x);
    MediaPlayer& m_player;
    QTimer m_tick;
    bool m_dragging = false;
    qint64 m_lastSeek = -1;
};

// What a viewer expects of a video picture and does not get from the media-player
// component: the seek strip while the pointer is over the picture; Space to pause and
// resume (what the pause operation does), Left and Right to seek 5 s, Home to the
// beginning; a double click or F to show the picture on the whole display, Escape to leave
// it. None of this changes the component's mode or its bar: a seek is its own operation.
class VideoComforts final : public QObject {
public:
    static constexpr qint64 Step = 5000;

    VideoComforts(MediaPlayer& player, QObject* parent);
    ~VideoComforts() override;

    // The video picture now lies in the display control; or it is hidden.
    void attach(QWidget* video);
    void detach();

    bool isFullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    SeekStrip* strip() const { return m_strip; }
    // The keys of the video screen; false for any other key.
    bool key(QKeyEvent& e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showStrip(bool shown);
    void watchPicture(bool on);
    bool isPicture(QObject* o) const;
    MediaPlayer& m_player;
    bool m_watching = false;
    QPointer<QWidget> m_video;
    QPointer<SeekStrip> m_strip;
    bool m_fullScreen = false;
};

} // namespace platform
