#pragma once

#include "player/MediaPlayer.h"

#include <QWidget>
#include <vector>

class QPainter;

namespace platform {

// The button bar: the visible buttons side by side, each a raised face with its glyph,
// coloured while enabled and grey while not. A greyed button ignores the mouse; an enabled
// one acts when it is pressed and released over it.
class MediaPlayer::Bar final : public QWidget {
public:
    explicit Bar(MediaPlayer& player);

    struct Slot {
        MediaButton button;
        QRect rect;
    };
    std::vector<Slot> buttonSlots() const;
    QRect rectOf(unsigned b) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void paintButton(QPainter& p, const Slot& s) const;

    MediaPlayer& m_player;
    unsigned m_pressed = 0;
    bool m_down = false;
};

} // namespace platform
