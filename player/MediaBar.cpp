/*
 * Draws the media player's play and pause buttons and turns left clicks into calls of the player's
 * click(). Button places are worked out afresh from the player's visible buttons for each paint
 * and mouse event, so nothing has to be updated when they change. A press records the button in
 * m_pressed, moves toggle m_down as the pointer leaves or returns, and the release decides whether
 * it was a click.
 */
#include "player/MediaBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

MediaPlayer::Bar::Bar(MediaPlayer& player)
    : m_player(player)
{
    // Holds only as long as paintEvent() fills the whole rectangle, since Qt no longer clears it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::vector<MediaPlayer::Bar::Slot> MediaPlayer::Bar::buttonSlots() const
{
    std::vector<Slot> s;
    for (MediaButton b : {MediaPlay, MediaPause})
        if (m_player.visibleButtons() & b)
            s.push_back({b, {}});
    const int n = int(s.size());
    // Each right edge is the next left edge, so rounding leaves no gap: a width of 101 with two
    // buttons gives 50 and 51 pixels. With no visible button the loop, and its division, never
    // runs.
    for (int i = 0; i < n; ++i) {
        const int left = width() * i / n;
        const int right = width() * (i + 1) / n;
        s[size_t(i)].rect = QRect(left, 0, right - left, height());
    }
    return s;
}

QRect MediaPlayer::Bar::rectOf(unsigned b) const
{
    for (const Slot& s : buttonSlots())
        if (s.button == b)
            return s.rect;
    // An empty rectangle contains no point, so a button hidden while pressed cannot be clicked on
    // release.
    return {};
}

void MediaPlayer::Bar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    for (const Slot& s : buttonSlots())
        paintButton(p, s);
}

void MediaPlayer::Bar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    for (const Slot& s : buttonSlots())
        if (s.rect.contains(e->position().toPoint()) && m_player.isButtonEnabled(s.button)) {
            m_pressed = s.button;
            m_down = true;
            update();
        }
}

void MediaPlayer::Bar::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pressed)
        return;
    const bool down = rectOf(m_pressed).contains(e->position().toPoint());
    if (down != m_down) {
        m_down = down;
        update();
    }
}

void MediaPlayer::Bar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    const MediaButton b = MediaButton(m_pressed);
    const bool over = rectOf(b).contains(e->position().toPoint());
    // The pressed state is cleared before click(), so whatever the player does there finds the bar
    // already released.
    m_pressed = 0;
    m_down = false;
    update();
    if (over)
        m_player.click(b);
}

void MediaPlayer::Bar::paintButton(QPainter& p, const Slot& s) const
{
    const QRect r = s.rect;
    const bool sunken = m_down && m_pressed == s.button;
    const QColor light(255, 255, 255), shade(128, 128, 128), dark(64, 64, 64);
    p.setPen(sunken ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(shade);
    if (!sunken) {
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }

    const bool enabled = m_player.isButtonEnabled(s.button);
    // A 30 by 24 button gives 24 * 3 / 10 = 7: the triangle is 14 high and runs from 3 left of the
    // centre to 4 right of it, and the pause bars are 3 wide with 2 between them.
    const int size = qMax(4, qMin(r.width(), r.height()) * 3 / 10);
    QPoint c = r.center() + (sunken ? QPoint(1, 1) : QPoint());
    QPainterPath glyph;
    if (s.button == MediaPlay) {
        const int half = size / 2;
        glyph.moveTo(c.x() - half, c.y() - size);
        glyph.lineTo(c.x() + half + 1, c.y());
        glyph.lineTo(c.x() - half, c.y() + size);
        glyph.closeSubpath();
    } else {
        const int bar = qMax(2, size / 2);
        glyph.addRect(c.x() - bar - 1, c.y() - size, bar, 2 * size);
        glyph.addRect(c.x() + 1, c.y() - size, bar, 2 * size);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    if (enabled) {
        p.setBrush(s.button == MediaPlay ? QColor(0, 160, 0) : QColor(224, 192, 0));
        p.drawPath(glyph);
    } else {
        // Greyed: embossed, a white copy under a grey one.
        p.setBrush(light);
        // translated() returns a moved copy, so the grey glyph below is still drawn at its own
        // place.
        p.drawPath(glyph.translated(1, 1));
        p.setBrush(shade);
        p.drawPath(glyph);
    }
}

} // namespace platform
