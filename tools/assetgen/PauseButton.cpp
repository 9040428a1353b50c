/*
 * Paints a clock face with a blue pause sign on it as a 48 by 48 picture. The drawing uses 48-unit
 * coordinates on an image ss times larger, and downsample then shrinks it for smooth edges.
 * Shadows go into separate layers of the large size, are blurred there and laid down before the
 * shape that casts them. Shapes are painted from back to front, so the order of steps decides what
 * covers what.
 */
#include "Pictures.h"

#include "Drawing.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace assetgen {

// Clock with a pause sign

QImage renderPausePlayButton()
{
    constexpr int ss = 4;
    const QSize size(48, 48);
    QImage big = newLayer(size * ss, Qt::black);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ss, ss);
    const QPointF c(24, 24);

    QLinearGradient bg(0, 0, 0, 48);
    bg.setColorAt(0, QColor(62, 116, 196));
    bg.setColorAt(1, QColor(18, 50, 112));
    p.fillRect(QRectF(0, 0, 48, 48), bg);

    // shadow under the clock
    {
        QImage sh = newLayer(size * ss);
        QPainter sp(&sh);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(ss, ss);
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor(0, 0, 20, 170));
        sp.drawEllipse(c + QPointF(0.6, 1.6), 21.5, 21.5);
        sp.end();
        // The radius counts in pixels of the large image, so 2 * ss is 2 pixels of the finished
        // one. The layer already has the full size; drawn through p's scale it would come out four
        // times too large, hence the reset.
        blur(sh, 2 * ss);
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, sh);
        p.restore();
    }
    // brushed metal bezel
    QConicalGradient metal(c, 60);
    // The first and last stops have the same colour, so the ring shows no seam where the turn
    // closes.
    metal.setColorAt(0.0, QColor(250, 252, 255));
    metal.setColorAt(0.25, QColor(150, 160, 175));
    metal.setColorAt(0.5, QColor(235, 238, 244));
    metal.setColorAt(0.75, QColor(120, 130, 148));
    metal.setColorAt(1.0, QColor(250, 252, 255));
    p.setPen(QPen(QColor(40, 48, 64), 0.5));
    p.setBrush(metal);
    p.drawEllipse(c, 21.5, 21.5);
    p.setPen(QPen(QColor(70, 80, 96), 0.6));
    p.setBrush(QColor(90, 100, 115));
    p.drawEllipse(c, 18.6, 18.6);
    QRadialGradient face(c + QPointF(-5, -6), 24);
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(0.7, QColor(236, 240, 246));
    face.setColorAt(1, QColor(196, 204, 216));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(c, 18, 18);

    // hour and minute marks
    for (int i = 0; i < 60; ++i) {
        const double a = i * kPi / 30;
        // Angles run clockwise from the top: i = 15 gives 90 degrees and the direction (1, 0),
        // which is three o'clock.
        const QPointF d(std::sin(a), -std::cos(a));
        const bool hour = i % 5 == 0;
        const bool quarter = i % 15 == 0;
        p.setPen(QPen(QColor(40, 50, 70, hour ? 255 : 110), quarter ? 1.6 : (hour ? 1.0 : 0.35),
            Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + d * (quarter ? 13.6 : (hour ? 14.6 : 16.0)), c + d * 16.9);
    }
    // hands showing ten past ten, partly hidden by the pause sign
    auto hand = [&](double angleDeg, double len, double width) {
        const double a = angleDeg * kPi / 180;
        const QPointF d(std::sin(a), -std::cos(a));
        p.setPen(QPen(QColor(40, 46, 60), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c - d * 2.5, c + d * len);
    };
    // At ten past ten the hour hand stands at 10 * 30 + 10 * 0.5 = 305 degrees and the minute hand
    // at 10 * 6 = 60.
    hand(305, 9.5, 1.7);
    hand(60, 14, 1.1);

    // glass reflection
    QPainterPath glass;
    glass.addEllipse(c, 18, 18);
    QLinearGradient gl(0, 6, 0, 26);
    gl.setColorAt(0, QColor(255, 255, 255, 110));
    gl.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    // The gloss ellipse reaches up to y 3 while the face starts at 6; the clip keeps it off the
    // bezel.
    p.setClipPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(gl);
    p.drawEllipse(QPointF(21, 12), 15, 9);
    p.restore();

    // pause sign: two rounded bars with a soft drop shadow
    const QRectF bars[2] = {QRectF(16.2, 14, 5.6, 20), QRectF(26.2, 14, 5.6, 20)};
    {
        QImage sh = newLayer(size * ss);
        QPainter sp(&sh);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(ss, ss);
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor(0, 0, 30, 150));
        for (const QRectF& b : bars)
            sp.drawRoundedRect(b.translated(0.7, 1.2), 1.5, 1.5);
        sp.end();
        // Multiplying first matters with integers: 4 * 3 / 2 is 6, or 1.5 finished pixels, while 3
        // / 2 alone would be 1.
        blur(sh, ss * 3 / 2);
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, sh);
        p.restore();
    }
    for (const QRectF& b : bars) {
        QLinearGradient g(b.topLeft(), b.topRight());
        g.setColorAt(0, QColor(70, 150, 255));
        g.setColorAt(0.45, QColor(34, 100, 214));
        g.setColorAt(1, QColor(16, 60, 150));
        p.setPen(QPen(QColor(255, 255, 255, 230), 0.9));
        p.setBrush(g);
        p.drawRoundedRect(b, 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(
            QRectF(b.left() + 1.0, b.top() + 1.0, b.width() * 0.35, b.height() - 2), 1, 1);
    }
    p.end();
    return downsample(big, size);
}

} // namespace assetgen
