/*
 * Paints the menu's banner strip, the blank button plate and the back button with its arrow and
 * caption, each returned as an opaque image of a set size. The plate and the back button share one
 * routine for the glossy blue body, which expects a painter with antialiasing already on; each
 * then differs in backing colour, radius and what is drawn over the body. The caption's font comes
 * from sansFont(), so loadFonts() has to run first for its family choice to take effect.
 */
#include "Pictures.h"

#include "Drawing.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

namespace assetgen {

// Buttons and strips

QImage renderBannerStrip()
{
    const QSize size(688, 41);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0.0, QColor(8, 26, 84));
    g.setColorAt(0.2, QColor(26, 84, 168));
    g.setColorAt(0.5, QColor(168, 240, 252));
    g.setColorAt(0.8, QColor(26, 84, 168));
    g.setColorAt(1.0, QColor(8, 26, 84));
    // A new QImage has uninitialised pixels; this opaque gradient covers them all, so no separate
    // fill is needed.
    p.fillRect(img.rect(), g);
    // gentle sheen so the strip reads as a lit surface, not a flat fill
    QLinearGradient sheen(0, 0, 0, size.height());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 60));
    sheen.setColorAt(0.45, QColor(255, 255, 255, 0));
    // The overlay is fully transparent from 0.45 to 0.8, roughly rows 18 to 33 of 41, so that band
    // keeps the base colours.
    sheen.setColorAt(0.8, QColor(0, 0, 30, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 30, 50));
    p.fillRect(img.rect(), sheen);
    return img;
}

namespace {

// Glossy blue body shared by the plate and the back button.
void paintGlossyBlue(QPainter& p, QRectF r, double radius)
{
    QPainterPath body;
    body.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(122, 180, 244));
    g.setColorAt(0.48, QColor(52, 118, 214));
    // Two stops close together make the sharp break typical of glass: on the 54 pixel plate the
    // change takes about 2 pixels.
    g.setColorAt(0.52, QColor(28, 86, 184));
    g.setColorAt(0.85, QColor(20, 64, 150));
    g.setColorAt(1.0, QColor(36, 92, 182));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);

    // The highlight and the reflection below reach into the corners, so both are clipped to the
    // rounded body. The clip is lifted before the bevel is stroked.
    p.save();
    p.setClipPath(body);
    // glass highlight over the upper half
    QRectF gloss(r.left() + 1, r.top() + 1, r.width() - 2, r.height() * 0.48);
    QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
    gg.setColorAt(0.0, QColor(255, 255, 255, 150));
    gg.setColorAt(1.0, QColor(255, 255, 255, 30));
    QPainterPath glossPath;
    // Inset by one pixel, the highlight takes a radius one smaller to stay parallel to the body;
    // the limit keeps it from going negative for radii under 1.
    glossPath.addRoundedRect(gloss, std::max(0.0, radius - 1), std::max(0.0, radius - 1));
    p.fillPath(glossPath, gg);
    // light reflected back into the bottom edge
    QRadialGradient bounce(QPointF(r.center().x(), r.bottom()), r.width() * 0.45);
    bounce.setColorAt(0.0, QColor(120, 190, 255, 90));
    bounce.setColorAt(1.0, QColor(120, 190, 255, 0));
    p.fillRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2), bounce);
    p.restore();

    // bevel: light inner line on top, thin lighter border all round
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 225, 255, 200), 1));
    // A pen one pixel wide is centred on its path, so the half-pixel inset puts the border on
    // whole pixels inside the rectangle.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(
        QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
    p.setPen(QPen(QColor(10, 30, 80, 120), 1));
    p.drawLine(QPointF(r.left() + radius, r.bottom() - 1.5),
        QPointF(r.right() - radius, r.bottom() - 1.5));
}

} // namespace

QImage renderButtonPlate()
{
    const QSize size(249, 54);
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(20, 56, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlossyBlue(p, QRectF(0, 0, size.width(), size.height()), 1.5);
    return img;
}

QImage renderBackButton()
{
    const QSize size(196, 30);
    QImage img(size, QImage::Format_RGB32);
    // RGB32 has no transparency, so the corners need a colour of their own.
    img.fill(QColor(12, 34, 78)); // shows only in the rounded corners
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF body(0, 0, size.width(), size.height());
    // dark outer rim first, then the glossy body inside it
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 40, 96));
    p.drawRoundedRect(body, 7, 7);
    // One pixel of the dark shape stays visible as the rim, and radius 6 inside 7 keeps the two
    // curves concentric.
    paintGlossyBlue(p, body.adjusted(1, 1, -1, -1), 6);

    // left-pointing arrow
    QPainterPath arrow;
    const double cy = size.height() / 2.0;
    // With the middle at 15, the tip is at (9, 15), the head spans 7 to 23 and the shaft 11.5 to
    // 18.5.
    arrow.moveTo(9, cy);
    arrow.lineTo(19, cy - 8);
    arrow.lineTo(19, cy - 3.5);
    arrow.lineTo(30, cy - 3.5);
    arrow.lineTo(30, cy + 3.5);
    arrow.lineTo(19, cy + 3.5);
    arrow.lineTo(19, cy + 8);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 70, 130));
    // The shadow goes first, so the arrow covers all but its lower right edge.
    p.drawPath(arrow.translated(0.8, 1.2));
    QLinearGradient ag(0, cy - 8, 0, cy + 8);
    ag.setColorAt(0, QColor(255, 255, 255));
    ag.setColorAt(1, QColor(214, 232, 255));
    p.setBrush(ag);
    p.drawPath(arrow);

    const QString text = QStringLiteral("Переход назад");
    // Starts 4 pixels after the arrow's end at 30 and stops 6 short of the right edge, so the
    // caption is centred in the free space, not on the whole button.
    const QRectF textBox(34, 0, size.width() - 40, size.height());
    p.setFont(sansFont(13, true));
    p.setPen(QColor(0, 24, 80, 160));
    p.drawText(textBox.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, text);
    return img;
}

} // namespace assetgen
