// Small drawing utilities shared by the pictures: a reproducible random generator, vector
// helpers, layers, blurs, grain and the fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

constexpr double kPi = std::numbers::pi;

// splitmix64: tiny, fast and identical on every platform (unlike std distributions).
class Rng {
public:
    explicit Rng(quint64 seed)
        : m_state(seed)
    {
    }
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_state;
};

inline QPointF lerp(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}
inline double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}
inline QPointF normalized(QPointF v)
{
    const double l = length(v);
    return l > 0 ? v / l : QPointF(0, 0);
}
inline QPointF perp(QPointF v)
{
    return QPointF(-v.y(), v.x());
}

inline QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QImage newLayer(QSize size, QColor fill = Qt::transparent);

// Closed Catmull-Rom spline through the points: lets organic outlines (hands, face,
// hair) be written as a handful of control points.
QPainterPath smoothClosed(const std::vector<QPointF>& pts, double tension = 1.0);
QPainterPath smoothOpen(const std::vector<QPointF>& pts);

// Three box passes in each direction approximate a gaussian closely enough for soft
// shadows and depth-of-field. Works on premultiplied pixels so edges don't darken.
void blur(QImage& img, int radius);
QImage blurred(QImage img, int radius);
// Monochrome film grain; a photograph without any looks like vector art.
void addGrain(QImage& img, int amplitude, quint64 seed);
// Shadow of a layer: its alpha, tinted, shifted and softened.
QImage shadowOf(const QImage& layer, QColor tint, QPointF offset, int blurRadius);
void vignette(QPainter& p, QRectF r, double strength);
QImage downsample(const QImage& img, QSize size);

// Loads the fixed font files when they are present.
void loadFonts();
QFont sansFont(double pixelSize, bool bold = false);
// Fractional sizes for text drawn under a scaling/perspective transform.
QFont sansFontF(double pointSize, bool bold = false);

} // namespace assetgen
