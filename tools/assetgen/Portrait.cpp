/*
 * Paints a head-and-shoulders portrait of 87 by 130 pixels out of gradients and curves. The work
 * is done in those units on an image ss times larger, which downsample shrinks near the end. A
 * random backdrop is blurred first, then the figure is built from back to front, from its shadow,
 * neck and clothes to the ears, face and hair, so moving a step changes what hides what. The light
 * falls from the left, and mirrored shapes pair up around x 43.5, half the width.
 */
#include "Pictures.h"

#include "Drawing.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace assetgen {

// Author portrait

QImage renderAuthorPortrait()
{
    constexpr int ss = 4;
    const QSize size(87, 130);
    Rng rng(87130);

    // mottled studio backdrop
    QImage big = newLayer(size * ss, Qt::black);
    {
        // This painter has to be gone before blur changes big, hence the block. The next painter
        // starts with default settings, so it sets the hint and the scale again.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ss, ss);
        QRadialGradient bg(QPointF(36, 44), 96);
        bg.setColorAt(0, QColor(156, 172, 190));
        bg.setColorAt(0.45, QColor(98, 116, 138));
        bg.setColorAt(1, QColor(38, 48, 64));
        p.fillRect(QRectF(0, 0, 87, 130), bg);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 30; ++i) {
            // Centres may lie up to 10 units outside the picture, so the patches do not thin out
            // at its edges.
            const QPointF c(rng.range(-10, 97), rng.range(-10, 140));
            const double r = rng.range(8, 26);
            const bool light = rng.uniform() < 0.5;
            QRadialGradient g(c, r);
            g.setColorAt(0, light ? QColor(200, 214, 230, 34) : QColor(20, 30, 46, 40));
            g.setColorAt(1, QColor(0, 0, 0, 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
    }
    blur(big, 6 * ss);

    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ss, ss);

    const QColor skin(226, 184, 154), skinLight(245, 214, 190), skinDark(172, 124, 98);
    const QColor hair(54, 38, 28), hairLight(112, 82, 58);

    // soft shadow of the figure on the backdrop
    {
        QImage sh = newLayer(size * ss);
        QPainter sp(&sh);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(ss, ss);
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor(10, 16, 26, 120));
        // Set to the right of the head's centre line, 48 against 43.5, because the light comes
        // from the left.
        sp.drawEllipse(QPointF(48, 54), 22, 31);
        sp.drawRoundedRect(QRectF(8, 100, 84, 40), 20, 20);
        sp.end();
        blur(sh, 6 * ss);
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, sh);
        p.restore();
    }

    // neck
    QPainterPath neck = smoothClosed(
        {{35.5, 74}, {51.5, 74}, {52.8, 90}, {48.5, 100}, {43.5, 102}, {38.5, 100}, {34.2, 90}});
    // the chin throws a shadow onto the neck
    QLinearGradient ng(0, 82, 0, 100);
    // The enlarged chin ends near y 84, so the dark end of the gradient at 82 meets it, and the
    // neck's top at 74 stays hidden behind the head.
    ng.setColorAt(0, skinDark.darker(135));
    ng.setColorAt(0.4, skinDark);
    ng.setColorAt(1, skin);
    p.setPen(Qt::NoPen);
    p.setBrush(ng);
    p.drawPath(neck);

    // shirt showing in the open collar
    QPainterPath shirt;
    shirt.moveTo(31, 92);
    shirt.lineTo(43.5, 103);
    shirt.lineTo(56, 92);
    shirt.lineTo(59, 132);
    shirt.lineTo(28, 132);
    shirt.closeSubpath();
    QLinearGradient sg(30, 0, 58, 0);
    sg.setColorAt(0, QColor(236, 240, 246));
    sg.setColorAt(1, QColor(170, 184, 204));
    p.setBrush(sg);
    p.drawPath(shirt);
    // skin in the open neck
    QPainterPath vneck;
    vneck.moveTo(38.8, 94);
    vneck.lineTo(43.5, 105);
    vneck.lineTo(48.2, 94);
    vneck.closeSubpath();
    p.setBrush(skinDark);
    p.drawPath(vneck);

    // jacket
    QPainterPath jacket;
    // The outline dips in a V from the collar at y 92.5 to (43.5, 132), which leaves the shirt
    // visible. Sides and bottom run past the picture, to -4, 91 and 132, so no gap shows at its
    // border.
    jacket.moveTo(-4, 132);
    jacket.lineTo(-4, 112);
    jacket.cubicTo(QPointF(0, 102), QPointF(14, 97), QPointF(30.5, 92.5));
    jacket.lineTo(40, 116);
    jacket.lineTo(43.5, 132);
    jacket.lineTo(47, 116);
    jacket.lineTo(56.5, 92.5);
    jacket.cubicTo(QPointF(73, 97), QPointF(87, 102), QPointF(91, 112));
    jacket.lineTo(91, 132);
    jacket.closeSubpath();
    QLinearGradient jg(0, 95, 87, 130);
    jg.setColorAt(0, QColor(70, 80, 100));
    jg.setColorAt(0.5, QColor(40, 46, 60));
    jg.setColorAt(1, QColor(20, 24, 32));
    p.setBrush(jg);
    p.drawPath(jacket);
    // lapels
    p.setPen(QPen(QColor(16, 20, 28, 200), 0.7));
    p.setBrush(Qt::NoBrush);
    // Each lapel starts at the jacket's inner corner, (30.5, 92.5) or its mirror image; the x
    // values of a mirrored pair add up to 87.
    p.drawPath(smoothOpen({{30.5, 92.5}, {35, 104}, {33.5, 109}, {40, 122}}));
    p.drawPath(smoothOpen({{56.5, 92.5}, {52, 104}, {53.5, 109}, {47, 122}}));
    p.setPen(QPen(QColor(120, 132, 156, 110), 0.8));
    p.drawPath(smoothOpen({{8, 101}, {20, 96}, {30, 93}}));
    // collar points
    p.setPen(QPen(QColor(150, 160, 178), 0.4));
    p.setBrush(QColor(246, 248, 252));
    QPainterPath collarL;
    collarL.moveTo(34.5, 88);
    collarL.lineTo(42.5, 102);
    collarL.lineTo(32, 97.5);
    collarL.closeSubpath();
    QPainterPath collarR;
    collarR.moveTo(52.5, 88);
    collarR.lineTo(44.5, 102);
    collarR.lineTo(55, 97.5);
    collarR.closeSubpath();
    p.drawPath(collarL);
    p.drawPath(collarR);

    // The head is drawn in its own frame, enlarged so it fills the picture the way a
    // portrait photograph is cropped.
    p.save();
    // Scales about the point (43.5, 56), which stays in place: the chin at y 79.6 moves to 56 +
    // 23.6 * 1.18, about 83.8, and the hair's top at 19.4 to about 12.8. Coordinates up to the
    // matching restore are in this frame.
    p.translate(43.5, 56);
    p.scale(1.18, 1.18);
    p.translate(-43.5, -56);

    // ears
    for (double x : {27.6, 59.4}) {
        // out points away from the face, so one set of offsets serves both ears. The face is drawn
        // next and covers their inner part.
        const double out = x < 43.5 ? -1 : 1;
        QLinearGradient eg(QPointF(x - out * 1.5, 0), QPointF(x + out * 3, 0));
        eg.setColorAt(0, skin);
        eg.setColorAt(1, x < 43.5 ? skin.darker(104) : skinDark);
        p.setPen(Qt::NoPen);
        p.setBrush(eg);
        p.drawEllipse(QPointF(x, 56), 3, 5.6);
        p.setPen(QPen(withAlpha(skinDark.darker(120), 150), 0.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(smoothOpen({{x + out * 0.2, 52.5}, {x + out * 1.6, 55}, {x + out * 0.9, 59.5}}));
    }

    // face
    const QPainterPath face = smoothClosed(
        {{43.5, 27}, {53, 29}, {58.5, 38}, {59.5, 50}, {58.3, 61}, {55.6, 70.5}, {50, 77.2},
            {43.5, 79.6}, {37, 77.2}, {31.4, 70.5}, {28.7, 61}, {27.5, 50}, {28.5, 38}, {34, 29}});
    // The bright focus sits up and left of the gradient's centre, which shifts the highlight
    // towards the light.
    QRadialGradient fg(QPointF(41, 50), 31, QPointF(37, 46));
    fg.setColorAt(0, skinLight);
    fg.setColorAt(0.55, skin);
    fg.setColorAt(1, skinDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(face);
    p.save();
    // The fills below are plain rectangles and circles; this clip keeps them from spilling over
    // the edge of the face.
    p.setClipPath(face);
    // key light from the left: the right cheek falls into shade
    QLinearGradient side(48, 0, 60, 0);
    // Both stops have the same colour and differ only in alpha, so the shade fades without a
    // change of hue: 0 at x 48, 55 at 54, 110 from 60 on.
    side.setColorAt(0, QColor(120, 70, 50, 0));
    side.setColorAt(1, QColor(120, 70, 50, 110));
    p.fillRect(QRectF(20, 20, 50, 70), side);
    // jaw shadow
    QLinearGradient jaw(0, 66, 0, 80);
    jaw.setColorAt(0, QColor(120, 70, 50, 0));
    jaw.setColorAt(1, QColor(120, 70, 50, 70));
    p.fillRect(QRectF(20, 60, 50, 25), jaw);
    // cheeks
    for (const QPointF& cc : {QPointF(35, 61), QPointF(52.5, 61)}) {
        QRadialGradient bl(cc, 5.5);
        bl.setColorAt(0, QColor(230, 130, 120, 55));
        bl.setColorAt(1, QColor(230, 130, 120, 0));
        p.setBrush(bl);
        p.drawEllipse(cc, 5.5, 5.5);
    }
    // eye sockets
    for (const QPointF& ec : {QPointF(37, 51), QPointF(50, 51)}) {
        QRadialGradient so(ec, 5.5);
        so.setColorAt(0, QColor(120, 74, 56, 60));
        so.setColorAt(1, QColor(120, 74, 56, 0));
        p.setBrush(so);
        p.drawEllipse(ec, 5.5, 4.2);
    }
    p.restore();

    // eyes
    for (const QPointF& ec : {QPointF(37, 51.2), QPointF(50, 51.2)}) {
        QPainterPath eye;
        eye.moveTo(ec + QPointF(-3.2, 0.2));
        eye.quadTo(ec + QPointF(-0.5, -2.4), ec + QPointF(3.2, 0));
        eye.quadTo(ec + QPointF(0.3, 2.0), ec + QPointF(-3.2, 0.2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 228, 222));
        p.drawPath(eye);
        p.save();
        // The iris, 1.5 in radius, is taller than the opening of the eye, so this clip lets the
        // lids cut it off above and below.
        p.setClipPath(eye);
        QRadialGradient ig(ec + QPointF(0.1, 0), 1.5);
        ig.setColorAt(0, QColor(60, 40, 26));
        ig.setColorAt(0.6, QColor(104, 74, 48));
        ig.setColorAt(1, QColor(50, 34, 24));
        p.setBrush(ig);
        p.drawEllipse(ec + QPointF(0.1, 0), 1.5, 1.5);
        p.setBrush(QColor(12, 8, 6));
        p.drawEllipse(ec + QPointF(0.1, 0), 0.6, 0.6);
        p.restore();
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(ec + QPointF(-0.45, -0.55), 0.38, 0.38);
        // upper lid and lashes
        p.setPen(QPen(QColor(50, 32, 24), 0.65, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid(ec + QPointF(-3.3, 0.2));
        lid.quadTo(ec + QPointF(-0.5, -2.5), ec + QPointF(3.3, 0));
        p.drawPath(lid);
        p.setPen(QPen(QColor(140, 96, 76, 120), 0.4));
        QPainterPath crease(ec + QPointF(-2.8, -1.4));
        crease.quadTo(ec + QPointF(-0.3, -3.3), ec + QPointF(3.0, -1.3));
        p.drawPath(crease);
    }
    // brows
    p.setPen(QPen(QColor(66, 46, 34), 1.25, Qt::SolidLine, Qt::RoundCap));
    // The brush is still empty from the lids above; a set brush would fill the open curves of the
    // brows and nose.
    p.drawPath(smoothOpen({{32.8, 47.3}, {36.4, 45.6}, {40.6, 46.3}}));
    p.drawPath(smoothOpen({{46.4, 46.3}, {50.6, 45.6}, {54.2, 47.3}}));
    // nose
    p.setPen(QPen(QColor(150, 98, 74, 50), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smoothOpen({{45.6, 52}, {46.1, 56}, {46.6, 60.5}}));
    p.setPen(QPen(QColor(140, 88, 66, 110), 0.7, Qt::SolidLine, Qt::RoundCap));
    QPainterPath ala(QPointF(40.3, 62.6));
    ala.quadTo(QPointF(43.5, 65.2), QPointF(46.9, 62.6));
    p.drawPath(ala);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 40, 150));
    p.drawEllipse(QPointF(41.9, 63.4), 0.9, 0.5);
    p.drawEllipse(QPointF(45.2, 63.4), 0.9, 0.5);
    p.setBrush(QColor(255, 235, 220, 110));
    p.drawEllipse(QPointF(43.2, 60.6), 1.1, 0.9);
    // mouth with a slight smile
    QPainterPath lower;
    lower.moveTo(39.6, 69.5);
    lower.quadTo(43.5, 73.2, 47.4, 69.5);
    lower.quadTo(43.5, 70.3, 39.6, 69.5);
    p.setBrush(QColor(198, 118, 108));
    p.drawPath(lower);
    QPainterPath upper;
    upper.moveTo(39.4, 69.4);
    upper.quadTo(41.5, 67.6, 43.5, 68.4);
    upper.quadTo(45.5, 67.6, 47.6, 69.4);
    upper.quadTo(43.5, 70.2, 39.4, 69.4);
    p.setBrush(QColor(176, 98, 90));
    p.drawPath(upper);
    p.setPen(QPen(QColor(110, 56, 52, 200), 0.45, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath lipLine(QPointF(39.2, 69.1));
    // The ends lie at y 69.1 and the middle at 69.8, so the corners of the mouth turn up. The line
    // is drawn after both lips to cover the seam between them.
    lipLine.quadTo(43.5, 70.5, 47.8, 69.1);
    p.drawPath(lipLine);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 220, 80));
    p.drawEllipse(QPointF(43.3, 71.0), 1.6, 0.5);

    // hair, swept to one side
    const QPainterPath hairPath = smoothClosed(
        {{26.6, 54}, {25.6, 42}, {28.5, 30}, {35, 21.2}, {45, 19.4}, {55, 22}, {60.4, 30.5},
            {62, 42}, {61, 54}, {58.8, 49}, {58.2, 41}, {55.5, 38.6}, {49.5, 37.4}, {43.5, 35.4},
            {37.5, 33.6}, {32.5, 35.2}, {29.4, 42}, {28.6, 51}},
        0.85);
    QLinearGradient hg(30, 20, 56, 52);
    hg.setColorAt(0, hairLight);
    hg.setColorAt(0.4, hair);
    hg.setColorAt(1, hair.darker(140));
    p.setBrush(hg);
    // hairPath runs over the crown from left to right and comes back along the hairline, so the
    // fill covers the top of the head and leaves the forehead free.
    p.drawPath(hairPath);
    p.save();
    p.setClipPath(hairPath);
    for (int i = 0; i < 22; ++i) {
        // t runs from 0 to 1 over the 22 strands, and alpha falls from 80 on the left to 30 on the
        // right, away from the light. The middle point is pulled 2.5 to the left to bow the
        // strand, and the clip ends it at the hairline.
        const double t = i / 21.0;
        const QPointF a(31 + t * 26, 23 + std::abs(t - 0.4) * 6);
        const QPointF b(27 + t * 30, 40 + t * 6);
        p.setPen(QPen(withAlpha(hairLight, int(30 + 50 * (1 - t))), 0.5));
        p.drawPath(smoothOpen({a, (a + b) / 2 + QPointF(-2.5, 0), b}));
    }
    // parting on the left
    p.setPen(QPen(withAlpha(hair.darker(150), 200), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smoothOpen({{37.5, 21.8}, {35.2, 26}, {34.2, 31}}));
    p.restore();

    // a touch of rim light on the left edge of the face
    p.setPen(QPen(QColor(255, 245, 235, 70), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smoothOpen({{28.4, 58}, {29.2, 65}, {32.3, 71}}));
    p.restore();
    // The restore has brought back picture units, so this rectangle covers the whole image.
    vignette(p, QRectF(0, 0, 87, 130), 0.35);
    p.end();

    QImage out = downsample(big, size);
    // Added after shrinking, since averaging would smooth away grain put on the large image.
    addGrain(out, 3, 87130);
    return out;
}

} // namespace assetgen
