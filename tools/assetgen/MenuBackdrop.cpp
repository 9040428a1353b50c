/*
 * Paints a 1600 by 1055 menu background in layers, from bottom to top: gradients, a dot lattice,
 * random circuit traces, a light streak, a map grid, land with glowing coasts, links between
 * cities and a vignette. One MapProjection turns longitude and latitude into pixels for grid, land
 * and cities, so they line up. Parts that need a blur or a fade are painted into an image of their
 * own and then laid over the picture. The random shapes draw from one generator with a fixed seed,
 * so adding or removing a draw shifts what follows.
 */
#include "Pictures.h"

#include "Coastlines.h"
#include "Drawing.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace assetgen {

// World map over a "technology" backdrop

namespace {

// Its three fields must be set before the first call; it then maps degrees to pixels, with y
// growing downwards. On a frame 1480 wide that starts at 60, longitude 0 lands at 60 + 180 / 360 *
// 1480 = 800.
struct MapProjection {
    QRectF frame; // where longitudes -180..180 land horizontally
    double equatorY;
    double scale; // pixels per radian
    // Miller cylindrical: keeps the poles finite and the shapes familiar.
    QPointF operator()(double lon, double lat) const
    {
        const double phi = std::clamp(lat, -89.0, 89.0) * kPi / 180;
        // At the equator this grows by 1 per radian, so with scale set to the frame width over 2
        // pi, shapes there keep their proportions; towards the poles they are stretched.
        const double y = 1.25 * std::log(std::tan(kPi / 4 + 0.4 * phi));
        return QPointF(frame.left() + (lon + 180) / 360 * frame.width(), equatorY - y * scale);
    }
};

// The ring holds longitude in x and latitude in y. Only its corners are projected, the sides
// between them stay straight, and closeSubpath joins the last point to the first.
QPainterPath projectedPath(const LonLat& ring, const MapProjection& proj)
{
    QPolygonF poly;
    for (const QPointF& p : ring)
        poly << proj(p.x(), p.y());
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// Offset polyline with mitred corners, for parallel bus traces.
std::vector<QPointF> offsetPolyline(const std::vector<QPointF>& pts, double d)
{
    std::vector<QPointF> out;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // Needs at least two points, as the first one takes its direction from pts[1]. At both
        // ends the two directions are equal, so the point moves straight sideways.
        const QPointF dIn = i > 0 ? normalized(pts[i] - pts[i - 1]) : normalized(pts[1] - pts[0]);
        const QPointF dOut = i + 1 < n ? normalized(pts[i + 1] - pts[i]) : dIn;
        const QPointF nIn = perp(dIn), nOut = perp(dOut);
        const QPointF m = normalized(nIn + nOut);
        // c is the cosine of half the turn, and d / c is how far the corner must move for both
        // sides to keep the distance d: at a 45 degree turn 7 / 0.924 is about 7.6. The floor of
        // 0.3 stops sharp corners from shooting out beyond 3.3 times d.
        const double c = m.x() * nIn.x() + m.y() * nIn.y();
        out.push_back(pts[i] + m * (d / std::max(0.3, c)));
    }
    return out;
}

void drawCircuitry(QPainter& p, QSizeF size, Rng& rng)
{
    const double grid = 16;
    // Directions in steps of 45 degrees; even indices run along the axes, odd ones diagonally.
    const QPointF dirs[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const QPointF centre(size.width() / 2, size.height() * 0.48);
    int drawn = 0;
    while (drawn < 150) {
        QPointF start(std::round(rng.range(0, size.width()) / grid) * grid,
            std::round(rng.range(0, size.height()) / grid) * grid);
        // keep the middle calmer, where the map and the menu sit
        const double dx = (start.x() - centre.x()) / (size.width() / 2);
        const double dy = (start.y() - centre.y()) / (size.height() / 2);
        // A start point is kept with a chance of 0.25 at the centre, rising to 1 at the rim of the
        // ellipse and beyond. Rejected points do not count towards the 150 traces.
        if (rng.uniform() > 0.25 + 0.75 * std::min(1.0, dx * dx + dy * dy))
            continue;
        ++drawn;
        int dir = rng.below(4) * 2;
        std::vector<QPointF> pts{start};
        QPointF at = start;
        const int segments = 2 + rng.below(3);
        for (int sgm = 0; sgm < segments; ++sgm) {
            const bool diagonal = dir % 2 == 1;
            // Steps are whole cells, and a diagonal step crosses one cell on both axes, so each
            // corner stays on the grid.
            const double steps = diagonal ? 1 + rng.below(3) : 2 + rng.below(9);
            at += dirs[dir] * (steps * grid);
            pts.push_back(at);
            // Adding 1 or 7 modulo 8 turns by 45 degrees one way or the other, so straight and
            // diagonal runs alternate and a trace does not double back on itself at a corner.
            dir = (dir + (rng.uniform() < 0.5 ? 1 : 7)) % 8;
        }
        const int lanes = rng.uniform() < 0.35 ? 2 + rng.below(4) : 1;
        const int alpha = int(rng.range(30, 70));
        const QColor col(170, 215, 245, alpha);
        for (int lane = 0; lane < lanes; ++lane) {
            const std::vector<QPointF> line = lane == 0 ? pts : offsetPolyline(pts, lane * 7.0);
            QPainterPath path(line.front());
            for (size_t i = 1; i < line.size(); ++i)
                path.lineTo(line[i]);
            p.setPen(QPen(col, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            // pads at the ends
            p.setPen(QPen(withAlpha(col, std::min(255, alpha + 30)), 1.2));
            p.drawEllipse(line.back(), 3.2, 3.2);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(col, std::min(255, alpha + 20)));
            p.drawEllipse(line.front(), 2.2, 2.2);
        }
    }
    // a few chips with pins
    for (int i = 0; i < 7; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? rng.range(20, size.width() * 0.2)
                              : rng.range(size.width() * 0.78, size.width() - 120);
        const double y = rng.range(30, size.height() - 110);
        const QRectF chip(std::round(x / grid) * grid, std::round(y / grid) * grid,
            grid * (3 + rng.below(3)), grid * (3 + rng.below(3)));
        p.setPen(QPen(QColor(180, 220, 250, 55), 1.2));
        p.setBrush(QColor(150, 200, 240, 14));
        p.drawRoundedRect(chip, 3, 3);
        p.setPen(QPen(QColor(180, 220, 250, 45), 1.2));
        for (double px = chip.left() + 8; px < chip.right() - 4; px += 8) {
            p.drawLine(QPointF(px, chip.top()), QPointF(px, chip.top() - 7));
            p.drawLine(QPointF(px, chip.bottom()), QPointF(px, chip.bottom() + 7));
        }
        for (double py = chip.top() + 8; py < chip.bottom() - 4; py += 8) {
            p.drawLine(QPointF(chip.left(), py), QPointF(chip.left() - 7, py));
            p.drawLine(QPointF(chip.right(), py), QPointF(chip.right() + 7, py));
        }
    }
}

} // namespace

QImage renderMenuBackdrop()
{
    const QSize size(1600, 1055);
    const double W = size.width(), H = size.height();
    Rng rng(16001055);
    QImage img = newLayer(size, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, W * 0.3, H);
    base.setColorAt(0, QColor(74, 102, 130));
    base.setColorAt(0.5, QColor(46, 70, 98));
    base.setColorAt(1, QColor(20, 32, 50));
    p.fillRect(img.rect(), base);
    QRadialGradient glow(QPointF(W * 0.52, H * 0.42), W * 0.6);
    glow.setColorAt(0, QColor(140, 190, 225, 130));
    glow.setColorAt(0.5, QColor(90, 140, 190, 50));
    glow.setColorAt(1, QColor(60, 100, 150, 0));
    p.fillRect(img.rect(), glow);

    // faint dot lattice
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 230, 255, 14));
    for (double y = 12; y < H; y += 24)
        for (double x = 12; x < W; x += 24)
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);

    drawCircuitry(p, size, rng);

    // soft horizontal light streak behind the map
    {
        QImage streak = newLayer(size);
        QPainter sp(&streak);
        sp.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(0, 0), 1);
        g.setColorAt(0, QColor(200, 235, 255, 60));
        g.setColorAt(0.5, QColor(200, 235, 255, 22));
        g.setColorAt(1, QColor(200, 235, 255, 0));
        sp.translate(W * 0.5, H * 0.53);
        // Stretches the round gradient of radius 1 into a flat ellipse with half-axes of 992 and
        // about 95 px. The gradient is transparent from radius 1 on, so the filled square shows no
        // edge.
        sp.scale(W * 0.62, H * 0.09);
        sp.fillRect(QRectF(-1, -1, 2, 2), g);
        sp.end();
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.drawImage(0, 0, streak);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    MapProjection proj;
    proj.frame = QRectF(60, 0, W - 120, H);
    proj.scale = proj.frame.width() / (2 * kPi);
    // Latitude 84 comes out at about 2.0 in the projection formula, so this puts the top of the
    // map about 88 px down; latitude -72 then ends near y 923.
    proj.equatorY = 88 + 2.0 * proj.scale;
    const QRectF mapRect(
        proj.frame.left(), proj(0, 84).y(), proj.frame.width(), proj(0, -72).y() - proj(0, 84).y());

    // graticule, fading out towards the map's edges
    {
        // A layer of its own, because the fade below uses DestinationIn, which would cut the alpha
        // of the whole backdrop if it were used on p.
        QImage grid = newLayer(size);
        QPainter gp(&grid);
        gp.setRenderHint(QPainter::Antialiasing);
        for (int lon = -180; lon <= 180; lon += 15) {
            const int a = lon == 0 ? 150 : (lon % 30 == 0 ? 95 : 50);
            gp.setPen(QPen(QColor(255, 255, 255, a), lon % 30 == 0 ? 1.1 : 0.8));
            gp.drawLine(QPointF(proj(lon, 0).x(), mapRect.top()),
                QPointF(proj(lon, 0).x(), mapRect.bottom()));
        }
        for (int lat = -60; lat <= 75; lat += 15) {
            const int a = lat == 0 ? 160 : (lat % 30 == 0 ? 95 : 50);
            gp.setPen(QPen(QColor(255, 255, 255, a), lat % 30 == 0 ? 1.1 : 0.8));
            gp.drawLine(QPointF(mapRect.left(), proj(0, lat).y()),
                QPointF(mapRect.right(), proj(0, lat).y()));
        }
        // tropics and polar circles, dashed
        QPen dash(QColor(255, 255, 255, 80), 1.0, Qt::DashLine);
        gp.setPen(dash);
        for (double lat : {23.44, -23.44, 66.56, -66.56})
            gp.drawLine(QPointF(mapRect.left(), proj(0, lat).y()),
                QPointF(mapRect.right(), proj(0, lat).y()));
        gp.setPen(QPen(QColor(255, 255, 255, 110), 1.2));
        gp.setBrush(Qt::NoBrush);
        gp.drawRect(mapRect);
        // degree labels along the edges
        gp.setFont(sansFont(11));
        gp.setPen(QColor(255, 255, 255, 120));
        for (int lon = -150; lon <= 150; lon += 30)
            gp.drawText(QRectF(proj(lon, 0).x() - 30, mapRect.bottom() + 4, 60, 16),
                Qt::AlignCenter, QStringLiteral("%1\u00B0").arg(std::abs(lon)));
        for (int lat = -60; lat <= 60; lat += 30)
            gp.drawText(QRectF(mapRect.left() - 48, proj(0, lat).y() - 8, 44, 16),
                Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1\u00B0").arg(std::abs(lat)));
        // Multiplies the alpha of lines and labels by the gradient's alpha; the gradient's colour
        // does not count. Halfway up the left and right map edges, at about 0.81 of the radius,
        // some 59 percent of the strength is left.
        gp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QRadialGradient fade(mapRect.center(), mapRect.width() * 0.62);
        fade.setColorAt(0, QColor(0, 0, 0, 255));
        fade.setColorAt(0.7, QColor(0, 0, 0, 200));
        fade.setColorAt(1, QColor(0, 0, 0, 60));
        gp.fillRect(grid.rect(), fade);
        gp.end();
        p.drawImage(0, 0, grid);
    }

    QPainterPath land;
    // With the default odd-even rule the overlap of two rings would turn into a hole.
    land.setFillRule(Qt::WindingFill);
    for (const LonLat& ring : landMasses())
        land.addPath(projectedPath(ring, proj));
    QPainterPath seas;
    for (const LonLat& ring : inlandSeas())
        seas.addPath(projectedPath(ring, proj));
    // Seas are cut out as holes, so the fill, dots and strokes below treat their shores like any
    // other coast.
    land = land.subtracted(seas);
    // Clip while painting rather than intersecting the path, so no coastline gets
    // drawn along the map's bottom edge where Antarctica is cut off.
    p.save();
    p.setClipRect(mapRect);

    // glow around the coastlines
    {
        QImage halo = newLayer(size);
        QPainter hp(&halo);
        hp.setRenderHint(QPainter::Antialiasing);
        // p's clip does not apply to this painter, so the map rectangle is set again. When halo is
        // drawn, p's own clip trims what the blur has spread past the map.
        hp.setClipRect(mapRect);
        hp.setPen(QPen(QColor(210, 240, 255, 150), 7));
        hp.setBrush(QColor(210, 240, 255, 40));
        hp.drawPath(land);
        hp.end();
        blur(halo, 10);
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.drawImage(0, 0, halo);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 58));
    p.drawPath(land);
    // halftone dots inside the continents
    p.save();
    p.setClipPath(land);
    p.setBrush(QColor(255, 255, 255, 70));
    for (double y = mapRect.top() + 3; y < mapRect.bottom(); y += 7)
        for (double x = mapRect.left() + 3; x < mapRect.right(); x += 7)
            p.drawEllipse(QPointF(x, y), 1.3, 1.3);
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 235), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(land);
    p.restore();

    // network links between cities
    struct City {
        double lon, lat;
    };
    const City hub{37.6, 55.75};
    const City cities[]
        = {{-0.1, 51.5}, {-74, 40.7}, {139.7, 35.7}, {151.2, -33.9}, {-46.6, -23.5}, {18.4, -33.9},
            {116.4, 39.9}, {77.2, 28.6}, {-118.2, 34}, {31.2, 30}, {82.9, 55}, {103.8, 1.35}};
    QImage links = newLayer(size);
    {
        QPainter lp(&links);
        lp.setRenderHint(QPainter::Antialiasing);
        const QPointF h = proj(hub.lon, hub.lat);
        for (const City& c : cities) {
            const QPointF t = proj(c.lon, c.lat);
            // The control point is raised by 28 percent of the distance and the curve reaches half
            // of that, so a link of 500 px bows up by 70 px at its middle.
            const QPointF m = (h + t) / 2 - QPointF(0, length(t - h) * 0.28);
            QPainterPath arc(h);
            arc.quadTo(m, t);
            lp.setPen(QPen(QColor(160, 230, 255, 170), 1.4));
            lp.setBrush(Qt::NoBrush);
            lp.drawPath(arc);
        }
        for (const City& c : cities) {
            const QPointF t = proj(c.lon, c.lat);
            QRadialGradient g(t, 9);
            g.setColorAt(0, QColor(255, 255, 255, 255));
            g.setColorAt(0.3, QColor(170, 235, 255, 200));
            g.setColorAt(1, QColor(120, 200, 255, 0));
            lp.setPen(Qt::NoPen);
            lp.setBrush(g);
            lp.drawEllipse(t, 9, 9);
        }
        QRadialGradient g(h, 16);
        g.setColorAt(0, QColor(255, 255, 255, 255));
        g.setColorAt(0.3, QColor(190, 240, 255, 220));
        g.setColorAt(1, QColor(120, 200, 255, 0));
        lp.setBrush(g);
        lp.drawEllipse(h, 16, 16);
    }
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    // The links are laid down twice: a blurred copy as a glow, then the sharp original over it.
    // The map clip has been lifted by now, so arcs may rise above the map's top edge.
    p.drawImage(0, 0, blurred(links, 3));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, links);

    vignette(p, QRectF(0, 0, W, H), 0.45);
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace assetgen
