/*
 * Paints a cube on a book with QPainter and delivers it either as a bitmap or as an SVG file.
 * renderIcon and writeIconSvg each set up a paint device and pass it to paintIcon, which works in
 * a 256-unit square, so one set of coordinates serves different sizes. paintIcon projects 3D
 * points onto the plane and paints from back to front, so the order of its steps decides what
 * covers what. Gradients and shadows start at 48 pixels, finer page lines, hidden edges and corner
 * dots at 64.
 */
#include "Pictures.h"

#include "Drawing.h"

#include <QLinearGradient>
#include <QList>
#include <QPolygonF>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace assetgen {

// Program icon: a shaded wireframe cube resting on a closed book

namespace {

struct IconPalette {
    QColor outline{22, 28, 48};
    QColor coverDark{104, 20, 32};
    QColor cover{168, 34, 44};
    QColor coverLight{214, 72, 68};
    QColor page{246, 242, 230};
    QColor pageShade{188, 180, 162};
    QColor cubeTop{150, 214, 255};
    QColor cubeLeft{58, 138, 230};
    QColor cubeRight{24, 78, 168};
    QColor cubeDeep{14, 44, 108};
    QColor wire{232, 250, 255};
    QColor gold{240, 190, 60};
    QColor goldDark{170, 120, 30};
    QColor white{255, 255, 255};
    QColor shadow{70, 40, 44};
};

// The 16 colours the 32 px icon is reduced to: transparent plus the design's own.
QList<QRgb> iconColorTable(const IconPalette& c)
{
    // Entry 0 is fully transparent and the 15 that follow are opaque, because rgb() sets alpha to
    // 255. An Indexed8 image made with this table therefore has no half-transparent edge pixels.
    QList<QRgb> t{qRgba(0, 0, 0, 0)};
    for (const QColor& q :
        {c.outline, c.coverDark, c.cover, c.coverLight, c.page, c.pageShade, c.cubeTop, c.cubeLeft,
            c.cubeRight, c.cubeDeep, c.wire, c.gold, c.goldDark, c.white, c.shadow})
        t << q.rgb();
    return t;
}

// Draws the icon at size pixels on p, which is still untransformed. A vector drawing (the
// scalable icon) has the full detail and a plain translucent shadow in place of a blurred one.
void paintIcon(QPainter& p, int size, bool vector)
{
    const IconPalette c;
    const bool rich = vector || size >= 48; // gradients and fine detail only where pixels allow
    // Pen widths use this to stay near one output pixel or above: at 32 px it is 8 units, at 256
    // px 1 unit. The division needs a size above zero.
    const double px = 256.0 / size; // one output pixel in design units

    // isometric projection of (x, y, z) in book-widths
    auto iso = [](double x, double y, double z) {
        // Both horizontal axes run down the screen at 30 degrees, x to the right and y to the
        // left. A larger z moves the point up, as painter y grows downwards. The viewer thus sees
        // the +x, +y and top faces.
        return QPointF((x - y) * 0.8660254, (x + y) * 0.5 - z);
    };
    const double bx = 1.12, by = 0.82, bz = 0.22; // book
    const double c0x = 0.28, c0y = 0.14, e = 0.56; // cube origin and edge
    const double cz = bz;

    // fit the drawing into the square
    QRectF bounds;
    // Corner points are added as tiny rectangles, since united() ignores a rectangle whose width
    // and height are both zero.
    for (double x : {0.0, bx})
        for (double y : {0.0, by})
            for (double z : {0.0, bz})
                bounds = bounds.united(QRectF(iso(x, y, z), QSizeF(0.001, 0.001)));
    for (double x : {c0x, c0x + e})
        for (double y : {c0y, c0y + e})
            for (double z : {cz, cz + e})
                bounds = bounds.united(QRectF(iso(x, y, z), QSizeF(0.001, 0.001)));
    // The drawing is about 1.68 wide and 1.54 high in book-widths, so the width decides: 230.4 /
    // 1.681 gives about 137 units per book-width and leaves 5 percent free on either side.
    const double scale = 256.0 * 0.9 / std::max(bounds.width(), bounds.height());

    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    // The transform set last acts first: a point is moved so that the drawing's centre lands at
    // (128, 130), then scaled to pixels. P has already multiplied by scale, so the centre is
    // multiplied by it here too.
    p.translate(128 - bounds.center().x() * scale, 128 - bounds.center().y() * scale + 2);
    auto P = [&](double x, double y, double z) { return iso(x, y, z) * scale; };
    auto poly = [&](std::initializer_list<std::array<double, 3>> pts) {
        QPolygonF q;
        for (const auto& v : pts)
            q << P(v[0], v[1], v[2]);
        return q;
    };
    const double line = std::max(px * 1.0, 256.0 / 128); // outline width

    const QPolygonF shadowShape = poly({{0.02, 0.06, -0.06}, {bx + 0.04, 0.06, -0.06},
        {bx + 0.04, by + 0.04, -0.06}, {0.02, by + 0.04, -0.06}});
    if (vector) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawPolygon(shadowShape);
    } else if (rich) {
        // soft shadow under the book
        QImage sh(size, size, QImage::Format_ARGB32_Premultiplied);
        sh.fill(Qt::transparent);
        {
            QPainter sp(&sh);
            sp.setRenderHint(QPainter::Antialiasing);
            // Sharing p's transform puts the shadow in the right place on its own image, which can
            // then be blurred without touching the picture. The image is in output pixels, so p's
            // transform is reset while it is drawn.
            sp.setTransform(p.transform());
            sp.setPen(Qt::NoPen);
            sp.setBrush(QColor(0, 0, 0, 110));
            sp.drawPolygon(shadowShape);
        }
        blur(sh, std::max(1, size / 40));
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, sh);
        p.restore();
    }

    QPen outlinePen(c.outline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // book: spine face (y = by), page edges (x = bx), cover on top
    const QPolygonF spine = poly({{0, by, 0}, {bx, by, 0}, {bx, by, bz}, {0, by, bz}});
    const QPolygonF pages = poly({{bx, 0, 0}, {bx, by, 0}, {bx, by, bz}, {bx, 0, bz}});
    const QPolygonF cover = poly({{0, 0, bz}, {bx, 0, bz}, {bx, by, bz}, {0, by, bz}});
    p.setPen(Qt::NoPen);
    if (rich) {
        QLinearGradient g(P(0, by, 0), P(bx, by, 0));
        g.setColorAt(0, c.cover);
        g.setColorAt(1, c.coverDark);
        p.setBrush(g);
    } else {
        p.setBrush(c.coverDark);
    }
    p.drawPolygon(spine);
    // gold bands across the spine
    p.setBrush(c.gold);
    for (double t : {0.14, 0.8}) {
        p.drawPolygon(poly({{bx * t, by, bz * 0.18}, {bx * t + 0.05, by, bz * 0.18},
            {bx * t + 0.05, by, bz * 0.82}, {bx * t, by, bz * 0.82}}));
    }
    // page block, set in from the covers
    p.setBrush(c.coverDark);
    // The whole side is filled with the cover colour first; the paler block then leaves a strip of
    // it visible all round as the edges of the covers.
    p.drawPolygon(pages);
    const QPolygonF block = poly({{bx, 0.03, bz * 0.2}, {bx, by - 0.02, bz * 0.2},
        {bx, by - 0.02, bz * 0.82}, {bx, 0.03, bz * 0.82}});
    if (rich) {
        QLinearGradient g(P(bx, 0, bz), P(bx, by, 0));
        g.setColorAt(0, c.page);
        g.setColorAt(1, c.pageShade);
        p.setBrush(g);
    } else {
        p.setBrush(c.page);
    }
    p.drawPolygon(block);
    if (size >= 64) {
        p.setPen(QPen(withAlpha(c.pageShade, 200), px * 0.8));
        for (int i = 1; i < 5; ++i) {
            // Divides the block's height, 0.2 to 0.82 of bz, into five; i from 1 to 4 gives the
            // inner lines, at 0.324 to 0.696.
            const double z = bz * (0.2 + 0.62 * i / 5);
            p.drawLine(P(bx, 0.05, z), P(bx, by - 0.04, z));
        }
        p.setPen(Qt::NoPen);
    } else {
        p.setPen(QPen(c.pageShade, px));
        p.drawLine(P(bx, 0.05, bz * 0.5), P(bx, by - 0.04, bz * 0.5));
        p.setPen(Qt::NoPen);
    }
    if (rich) {
        QLinearGradient g(P(0, 0, bz), P(bx, by, bz));
        g.setColorAt(0, c.coverLight);
        g.setColorAt(0.5, c.cover);
        g.setColorAt(1, c.coverDark);
        p.setBrush(g);
    } else {
        p.setBrush(c.cover);
    }
    p.drawPolygon(cover);
    // gold frame tooled into the cover
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.gold, std::max(px, 256.0 / 100)));
    p.drawPolygon(poly({{0.08, 0.06, bz}, {bx - 0.06, 0.06, bz}, {bx - 0.06, by - 0.07, bz},
        {0.08, by - 0.07, bz}}));
    // outline of the book
    p.setPen(outlinePen);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(
        poly({{0, 0, bz}, {bx, 0, bz}, {bx, 0, 0}, {bx, by, 0}, {0, by, 0}, {0, by, bz}}));
    // The contour above leaves out the corner nearest the viewer; this line and the next add the
    // three edges that meet there.
    p.drawPolyline(poly({{0, by, bz}, {bx, by, bz}, {bx, 0, bz}}));
    p.drawLine(P(bx, by, bz), P(bx, by, 0));

    // cube shadow on the cover
    if (rich) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c.shadow, 130));
        // Shifted towards +x and +y so that it shows beside the cube, yet kept on the cover: 0.14
        // + 0.56 + 0.12 ends at the book's edge of 0.82.
        p.drawPolygon(poly({{c0x + 0.08, c0y + 0.1, bz}, {c0x + e + 0.14, c0y + 0.1, bz},
            {c0x + e + 0.14, c0y + e + 0.12, bz}, {c0x + 0.08, c0y + e + 0.12, bz}}));
    }

    // cube faces: top, left (+y), right (+x)
    const double x0 = c0x, x1 = c0x + e, y0 = c0y, y1 = c0y + e, z0 = cz, z1 = cz + e;
    const QPolygonF top = poly({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}});
    const QPolygonF left = poly({{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}});
    const QPolygonF right = poly({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}});
    auto faceBrush = [&](QColor a, QColor b, QPointF from, QPointF to) -> QBrush {
        if (!rich)
            return a;
        QLinearGradient g(from, to);
        g.setColorAt(0, a.lighter(112));
        g.setColorAt(1, b);
        return g;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(faceBrush(c.cubeTop, c.cubeTop.darker(112), P(x0, y0, z1), P(x1, y1, z1)));
    p.drawPolygon(top);
    p.setBrush(faceBrush(c.cubeLeft, c.cubeLeft.darker(125), P(x0, y1, z1), P(x1, y1, z0)));
    p.drawPolygon(left);
    p.setBrush(faceBrush(c.cubeRight, c.cubeDeep, P(x1, y0, z1), P(x1, y1, z0)));
    p.drawPolygon(right);

    // wireframe: hidden edges faint and dashed, visible ones bright
    const double wireW = std::max(px * 1.0, 256.0 / 64);
    // These three edges meet in the corner farthest from the viewer. They are painted over the
    // opaque faces, which makes the cube look like glass.
    if (size >= 64) {
        QPen hidden(withAlpha(c.wire, 150), wireW * 0.6, Qt::DashLine, Qt::FlatCap);
        p.setPen(hidden);
        const QPointF back = P(x0, y0, z0);
        p.drawLine(back, P(x1, y0, z0));
        p.drawLine(back, P(x0, y1, z0));
        p.drawLine(back, P(x0, y0, z1));
    }
    // The dark stroke is wider than the bright one painted over it, so a rim of 0.6 line widths
    // remains on either side: at 256 px 6.4 units lie under 4, leaving 1.2 each.
    p.setPen(QPen(c.outline, wireW + line * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPolygonF hull = poly(
        {{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}});
    p.drawPolygon(hull);
    p.setPen(QPen(c.wire, wireW, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(hull);
    // The hull is the six-cornered silhouette; these are the edges from the near corner inside it.
    p.drawLine(P(x1, y1, z1), P(x0, y1, z1));
    p.drawLine(P(x1, y1, z1), P(x1, y0, z1));
    p.drawLine(P(x1, y1, z1), P(x1, y1, z0));
    if (size >= 64) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.white);
        for (double x : {x0, x1})
            for (double y : {y0, y1})
                for (double z : {z0, z1})
                    if (!(x == x0 && y == y0 && z == z0))
                        p.drawEllipse(P(x, y, z), wireW * 1.1, wireW * 1.1);
        // glint on the top face
        QRadialGradient glint(P(x0 + e * 0.35, y0 + e * 0.3, z1), e * scale * 0.45);
        glint.setColorAt(0, QColor(255, 255, 255, 120));
        glint.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(glint);
        p.drawPolygon(top);
    }
}

} // namespace

QImage renderIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintIcon(p, size, false);
    p.end();

    const IconPalette c;
    // Small icons are returned as Indexed8, larger ones as ARGB32 with smooth alpha, so the pixel
    // format a caller gets depends on size.
    if (size <= 32)
        return img.convertToFormat(QImage::Format_ARGB32)
            .convertToFormat(QImage::Format_Indexed8, iconColorTable(c), Qt::ThresholdDither);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The scalable icon, drawn in the 256 px design units.
bool writeIconSvg(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(256, 256));
    svg.setResolution(96); // read back at 96 dpi, the size is 256 px
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("textbook3d"));
    svg.setDescription(QStringLiteral("A wireframe cube on a closed book"));
    QPainter p;
    // begin() fails when the output file cannot be opened, and then nothing is drawn.
    if (!p.begin(&svg))
        return false;
    paintIcon(p, 256, true);
    return p.end();
}

} // namespace assetgen
