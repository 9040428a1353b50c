/*
 * Builds smooth paths, blurs and grains layers, makes shadows and vignettes, and hands out fonts
 * for the pictures. Layers are premultiplied ARGB, the format the blur works in, and downsample()
 * turns a finished picture into opaque RGB32. The font functions share one family name, which
 * loadFonts() may replace, so it should run before a font is asked for.
 */
#include "Drawing.h"

#include <QFile>
#include <QFontDatabase>
#include <QRadialGradient>

#include <algorithm>

namespace assetgen {

QImage newLayer(QSize size, QColor fill)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Closed Catmull-Rom spline through the points: lets organic outlines (hands, face,
// hair) be written as a handful of control points.
QPainterPath smoothClosed(const std::vector<QPointF>& pts, double tension)
{
    QPainterPath path;
    const int n = int(pts.size());
    if (n < 3)
        return path;
    path.moveTo(pts[0]);
    for (int i = 0; i < n; ++i) {
        // Indices wrap round, so the first and last points get tangents from their neighbours
        // across the seam: with 4 points, i = 0 takes p0 from pts[3].
        const QPointF p0 = pts[(i - 1 + n) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                      p3 = pts[(i + 2) % n];
        // Each control point lies along the line joining the neighbours on both sides, which makes
        // the pieces meet without a kink. If those neighbours are 60 apart, tension 1 moves it by
        // 10; tension 0 gives straight sides.
        path.cubicTo(p1 + (p2 - p0) * (tension / 6), p2 - (p3 - p1) * (tension / 6), p2);
    }
    path.closeSubpath();
    return path;
}

QPainterPath smoothOpen(const std::vector<QPointF>& pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    if (n < 2)
        return path;
    path.moveTo(pts[0]);
    for (int i = 0; i + 1 < n; ++i) {
        // At the ends the missing neighbour is replaced by the end point itself, so two points
        // give a straight line.
        const QPointF p0 = pts[std::max(i - 1, 0)], p1 = pts[i], p2 = pts[i + 1],
                      p3 = pts[std::min(i + 2, n - 1)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

namespace {

// Three box passes in each direction approximate a gaussian closely enough for soft
// shadows and depth-of-field. Works on premultiplied pixels so edges don't darken.
void boxBlurPass(QImage& img, int r, bool horizontal)
{
    const int w = img.width(), h = img.height();
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const int div = 2 * r + 1;
    // Rows are stepped in pixels, not bytes; the stride comes from bytesPerLine() because rows may
    // be padded.
    const qsizetype stride = img.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<quint32*>(img.bits());
    // The line is copied first, since the results overwrite pixels that the window still has to
    // subtract later.
    std::vector<quint32> line(static_cast<size_t>(len));
    for (int l = 0; l < lines; ++l) {
        quint32* base = horizontal ? bits + l * stride : bits + l;
        const qsizetype step = horizontal ? 1 : stride;
        for (int i = 0; i < len; ++i)
            line[size_t(i)] = base[i * step];
        int sum[4] = {0, 0, 0, 0};
        auto acc = [&](int i, int sign) {
            // Positions past either end repeat the edge pixel, so the window always holds div
            // samples and borders do not fade.
            const quint32 p = line[size_t(std::clamp(i, 0, len - 1))];
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * int((p >> (8 * c)) & 0xffu);
        };
        for (int k = -r; k <= r; ++k)
            acc(k, 1);
        for (int i = 0; i < len; ++i) {
            quint32 out = 0;
            // Adding half the divisor rounds to nearest: with r = 1 a sum of 11 gives (11 + 1) / 3
            // = 4. The sum is at most 255 * div, so a channel cannot spill into the next.
            for (int c = 0; c < 4; ++c)
                out |= quint32((sum[c] + div / 2) / div) << (8 * c);
            base[i * step] = out;
            // Moves the window one pixel on by dropping one sample and adding one, so the cost
            // does not grow with the radius.
            acc(i - r, -1);
            acc(i + r + 1, 1);
        }
    }
}

} // namespace

void blur(QImage& img, int radius)
{
    if (radius < 1)
        return;
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three passes of radius r/sqrt(3) give roughly the spread of one gaussian of r.
    const int r = std::max(1, int(std::lround(radius / 1.732)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(img, r, true);
        boxBlurPass(img, r, false);
    }
}

QImage blurred(QImage img, int radius)
{
    blur(img, radius);
    return img;
}

// Monochrome film grain; a photograph without any looks like vector art.
void addGrain(QImage& img, int amplitude, quint64 seed)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The sum of two uniform numbers less 1 lies between -1 and 1 and is mostly near 0.
            // One value serves all three channels, so the grain changes brightness and not hue,
            // and the seed makes it repeatable.
            const int n = int(std::lround((rng.uniform() + rng.uniform() - 1.0) * amplitude));
            const QRgb p = row[x];
            row[x] = qRgba(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                std::clamp(qBlue(p) + n, 0, 255), qAlpha(p));
        }
    }
}

// Shadow of a layer: its alpha, tinted, shifted and softened.
QImage shadowOf(const QImage& layer, QColor tint, QPointF offset, int blurRadius)
{
    QImage shadow = newLayer(layer.size());
    {
        // The inner scope ends the painter before blur() works on the same pixels.
        QPainter p(&shadow);
        p.drawImage(offset, layer);
        // SourceIn keeps the layer's alpha, scaled by the tint's own, and replaces its colours
        // with the tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), tint);
    }
    blur(shadow, blurRadius);
    return shadow;
}

void vignette(QPainter& p, QRectF r, double strength)
{
    // The corners lie at half the diagonal, so at 0.5 / 0.55 = 0.91 of the gradient, where the
    // darkness is about 80% of the strength. The centre stays clear up to 0.55.
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) * 0.55);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(r, g);
}

QImage downsample(const QImage& img, QSize size)
{
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Fonts

QString g_sansFamily = QStringLiteral("DejaVu Sans");

void loadFonts()
{
    // Prefer the exact files so the text looks the same whatever fontconfig would pick.
    const char* files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    // A file that is absent is skipped; if none loads, the default family name stays and Qt picks
    // the nearest font it has.
    for (const char* f : files) {
        if (!QFile::exists(QString::fromLatin1(f)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            g_sansFamily = families.first();
    }
}

QFont sansFont(double pixelSize, bool bold)
{
    QFont f(g_sansFamily);
    // Qt takes whole pixel sizes above zero only, hence the rounding and the lower limit of 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Fractional sizes for text drawn under a scaling/perspective transform.
QFont sansFontF(double pointSize, bool bold)
{
    QFont f(g_sansFamily);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    // Hinting fits glyphs to the pixel grid of the untransformed size, which would distort them
    // once scaled.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace assetgen
