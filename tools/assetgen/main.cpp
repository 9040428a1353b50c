// assetgen: draws every bitmap the textbook shows (splash, menu backdrop, buttons,
// author page, program icon) with QPainter, so the pictures live in source form and
// can be redrawn at any time:  assetgen <output-folder>
//
// Output must be byte-for-byte reproducible: all "noise" comes from a fixed-seed
// generator and fonts are loaded from fixed files when they are present.

#include <QByteArray>
#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------
// Small utilities

// splitmix64: tiny, fast and identical on every platform (unlike std distributions).
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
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

QPointF lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }
double length(QPointF v) { return std::hypot(v.x(), v.y()); }
QPointF normalized(QPointF v)
{
    const double l = length(v);
    return l > 0 ? v / l : QPointF(0, 0);
}
QPointF perp(QPointF v) { return QPointF(-v.y(), v.x()); }

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QImage newLayer(QSize size, QColor fill = Qt::transparent)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Closed Catmull-Rom spline through the points: lets organic outlines (hands, face,
// hair) be written as a handful of control points.
QPainterPath smoothClosed(const std::vector<QPointF> &pts, double tension = 1.0)
{
    QPainterPath path;
    const int n = int(pts.size());
    if (n < 3)
        return path;
    path.moveTo(pts[0]);
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = pts[(i - 1 + n) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                      p3 = pts[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) * (tension / 6), p2 - (p3 - p1) * (tension / 6), p2);
    }
    path.closeSubpath();
    return path;
}

QPainterPath smoothOpen(const std::vector<QPointF> &pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    if (n < 2)
        return path;
    path.moveTo(pts[0]);
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts[std::max(i - 1, 0)], p1 = pts[i], p2 = pts[i + 1],
                      p3 = pts[std::min(i + 2, n - 1)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

// Three box passes in each direction approximate a gaussian closely enough for soft
// shadows and depth-of-field. Works on premultiplied pixels so edges don't darken.
void boxBlurPass(QImage &img, int r, bool horizontal)
{
    const int w = img.width(), h = img.height();
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const int div = 2 * r + 1;
    const qsizetype stride = img.bytesPerLine() / 4;
    auto *bits = reinterpret_cast<quint32 *>(img.bits());
    std::vector<quint32> line(static_cast<size_t>(len));
    for (int l = 0; l < lines; ++l) {
        quint32 *base = horizontal ? bits + l * stride : bits + l;
        const qsizetype step = horizontal ? 1 : stride;
        for (int i = 0; i < len; ++i)
            line[size_t(i)] = base[i * step];
        int sum[4] = {0, 0, 0, 0};
        auto acc = [&](int i, int sign) {
            const quint32 p = line[size_t(std::clamp(i, 0, len - 1))];
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * int((p >> (8 * c)) & 0xffu);
        };
        for (int k = -r; k <= r; ++k)
            acc(k, 1);
        for (int i = 0; i < len; ++i) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c)
                out |= quint32((sum[c] + div / 2) / div) << (8 * c);
            base[i * step] = out;
            acc(i - r, -1);
            acc(i + r + 1, 1);
        }
    }
}

void blur(QImage &img, int radius)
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
void addGrain(QImage &img, int amplitude, quint64 seed)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(std::lround((rng.uniform() + rng.uniform() - 1.0) * amplitude));
            const QRgb p = row[x];
            row[x] = qRgba(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255), qAlpha(p));
        }
    }
}

// Shadow of a layer: its alpha, tinted, shifted and softened.
QImage shadowOf(const QImage &layer, QColor tint, QPointF offset, int blurRadius)
{
    QImage shadow = newLayer(layer.size());
    {
        QPainter p(&shadow);
        p.drawImage(offset, layer);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), tint);
    }
    blur(shadow, blurRadius);
    return shadow;
}

void vignette(QPainter &p, QRectF r, double strength)
{
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) * 0.55);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(r, g);
}

QImage downsample(const QImage &img, QSize size)
{
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------
// Fonts

QString g_sansFamily = QStringLiteral("DejaVu Sans");

void loadFonts()
{
    // Prefer the exact files so the text looks the same whatever fontconfig would pick.
    const char *files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    for (const char *f : files) {
        if (!QFile::exists(QString::fromLatin1(f)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            g_sansFamily = families.first();
    }
}

QFont sansFont(double pixelSize, bool bold = false)
{
    QFont f(g_sansFamily);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Fractional sizes for text drawn under a scaling/perspective transform.
QFont sansFontF(double pointSize, bool bold = false)
{
    QFont f(g_sansFamily);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ---------------------------------------------------------------------------
// Writers

// QImage writes BMPs as 24 bpp; the program's resources are 32 bpp, so write the
// file by hand: BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up BGRX rows.
bool writeBmp32(const QImage &src, const QString &path)
{
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    const quint32 w = quint32(img.width()), h = quint32(img.height());
    const quint32 pixelBytes = w * h * 4;
    QByteArray out;
    out.reserve(int(54 + pixelBytes));
    auto u16 = [&](quint32 v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    auto u32 = [&](quint32 v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    out.append("BM", 2);
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(w);
    u32(h); // positive height: rows stored bottom-up
    u16(1);
    u16(32);
    u32(0); // BI_RGB
    u32(pixelBytes);
    u32(3780); // 96 dpi
    u32(3780);
    u32(0);
    u32(0);
    for (int y = int(h) - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (quint32 x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(0xff)); // opaque, for readers that take this byte as alpha
        }
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

bool writeJpeg(const QImage &img, const QString &path, int quality = 85)
{
    QImageWriter w(path, "jpeg");
    w.setQuality(quality);
    w.setOptimizedWrite(true);
    return w.write(img.convertToFormat(QImage::Format_RGB32));
}

bool writePng(const QImage &img, const QString &path)
{
    QImageWriter w(path, "png");
    w.setQuality(0); // Qt's PNG "quality" is inverted zlib effort: 0 packs tightest
    return w.write(img);
}

// ---------------------------------------------------------------------------
// Laptop keyboard with typing hands

constexpr double kDeckW = 340;  // laptop base, millimetres
constexpr double kDeckD = 235;
constexpr double kKbX0 = 22;
constexpr double kKbY0 = 14;
constexpr double kKbW = 296;
constexpr double kUnit = kKbW / 15.0;  // one key pitch

struct Key {
    QRectF rect;
    QString label;
};

std::vector<Key> laptopKeys()
{
    std::vector<Key> keys;
    const double gap = 0.16 * kUnit;
    double y = kKbY0;
    auto row = [&](std::vector<std::pair<const char *, double>> items, double height) {
        double x = kKbX0;
        for (const auto &[label, widthUnits] : items) {
            keys.push_back({QRectF(x + gap / 2, y + gap / 2, widthUnits * kUnit - gap,
                                   height * kUnit - gap),
                            QString::fromUtf8(label)});
            x += widthUnits * kUnit;
        }
        y += height * kUnit;
    };
    const double f = 15.0 / 14.0;
    row({{"esc", f}, {"F1", f}, {"F2", f}, {"F3", f}, {"F4", f}, {"F5", f}, {"F6", f},
         {"F7", f}, {"F8", f}, {"F9", f}, {"F10", f}, {"F11", f}, {"F12", f}, {"del", f}},
        0.62);
    row({{"`", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1},
         {"8", 1}, {"9", 1}, {"0", 1}, {"-", 1}, {"=", 1}, {"backspace", 2}},
        1);
    row({{"tab", 1.5}, {"Q", 1}, {"W", 1}, {"E", 1}, {"R", 1}, {"T", 1}, {"Y", 1}, {"U", 1},
         {"I", 1}, {"O", 1}, {"P", 1}, {"[", 1}, {"]", 1}, {"\\", 1.5}},
        1);
    row({{"caps", 1.75}, {"A", 1}, {"S", 1}, {"D", 1}, {"F", 1}, {"G", 1}, {"H", 1},
         {"J", 1}, {"K", 1}, {"L", 1}, {";", 1}, {"'", 1}, {"enter", 2.25}},
        1);
    row({{"shift", 2.25}, {"Z", 1}, {"X", 1}, {"C", 1}, {"V", 1}, {"B", 1}, {"N", 1},
         {"M", 1}, {",", 1}, {".", 1}, {"/", 1}, {"shift", 2.75}},
        1);
    row({{"ctrl", 1.25}, {"fn", 1}, {"\u2756", 1}, {"alt", 1.25}, {"space", 5}, {"alt", 1.25},
         {"ctrl", 1.25}, {"\u25C0", 1}, {"\u25B2", 1}, {"\u25B6", 1}},
        1);
    return keys;
}

const Key &findKey(const std::vector<Key> &keys, const QString &label)
{
    for (const Key &k : keys)
        if (k.label == label)
            return k;
    return keys.front();
}

struct TypingStyle {
    QSize size;
    std::array<QPointF, 4> deck;  // far-left, far-right, near-right, near-left
    double lidRise = 150;
    double lidLean = 0.05;
    // surroundings
    QColor wallTop, wallBottom, deskFar, deskNear;
    double horizonAbove = 20;  // desk back edge, px above the hinge
    std::vector<QColor> bokeh;
    QPointF lamp;  // relative position of the main light
    QColor lampColor;
    int lampAlpha = 90;
    // laptop
    QColor deckLight, deckDark, deckEdge, keyTop, keySide, legend;
    bool backlit = false;
    QColor backlight;
    QColor screenLight, screenMid, screenDeep;
    // hands
    QColor skin, skinDark, skinLight, nail, sleeve, sleeveDark;
    QPointF wristLeft, wristRight;  // where the forearms leave the picture
    double fingerLength = 50;
    std::array<const char *, 4> leftKeys{"F", "D", "S", "A"};   // index .. pinky
    std::array<const char *, 4> rightKeys{"J", "K", "L", ";"};
    QPointF shadowOffset{5, 9};
    quint64 seed = 1;
};

struct FingerShape {
    QPointF base, tip;
    double bend = 0;  // sideways bow, in finger widths
    double baseWidth = 14, tipWidth = 11;
};

QPointF bezier(QPointF a, QPointF c, QPointF b, double t)
{
    const double u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

double fingerHalfWidth(const FingerShape &f, double t)
{
    // broad over the first phalanx, a knob at the middle joint, narrowing to the tip
    const double taper = f.baseWidth + (f.tipWidth - f.baseWidth) * std::pow(t, 1.3);
    const double knob = 1 + 0.07 * std::exp(-std::pow((t - 0.55) / 0.1, 2));
    return taper * knob / 2;
}

// Outline of a tapered finger following a quadratic curve, rounded at the tip.
QPainterPath fingerPath(const FingerShape &f, QPointF ctrl)
{
    constexpr int n = 24;
    std::vector<QPointF> left, right;
    QPointF lastDir;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF pt = bezier(f.base, ctrl, f.tip, t);
        const QPointF tangent =
            normalized(bezier(f.base, ctrl, f.tip, std::min(1.0, t + 0.01)) -
                       bezier(f.base, ctrl, f.tip, std::max(0.0, t - 0.01)));
        const double w = fingerHalfWidth(f, t);
        left.push_back(pt + perp(tangent) * w);
        right.push_back(pt - perp(tangent) * w);
        lastDir = tangent;
    }
    QPainterPath path(right.front());
    path.lineTo(left.front());
    for (int i = 1; i <= n; ++i)
        path.lineTo(left[size_t(i)]);
    // fingertip: a half ellipse, slightly longer than wide
    const double r = fingerHalfWidth(f, 1.0);
    const QPointF nrm = perp(lastDir);
    for (int k = 1; k < 16; ++k) {
        const double a = kPi * k / 16;
        path.lineTo(f.tip + nrm * (r * std::cos(a)) + lastDir * (r * 1.1 * std::sin(a)));
    }
    for (int i = n; i >= 0; --i)
        path.lineTo(right[size_t(i)]);
    path.closeSubpath();
    return path;
}

void drawFinger(QPainter &p, const FingerShape &f, const TypingStyle &s, bool isThumb)
{
    const QPointF axis = f.tip - f.base;
    const double len = length(axis);
    const QPointF dir = normalized(axis);
    const QPointF side = perp(dir);
    const QPointF ctrl = lerp(f.base, f.tip, 0.5) + side * (f.bend * f.baseWidth);
    const QPainterPath outline = fingerPath(f, ctrl);
    auto at = [&](double t) { return bezier(f.base, ctrl, f.tip, t); };

    // Rounded cross-section: dark at both flanks, lit from the lamp's side.
    const QPointF mid = at(0.4);
    const double hw = f.baseWidth * 0.55;
    const QPointF litSide = (side.x() < 0) == (s.lamp.x() < 0.5) ? side : -side;
    QLinearGradient cross(mid + litSide * hw, mid - litSide * hw);
    cross.setColorAt(0.0, s.skinDark);
    cross.setColorAt(0.16, s.skin);
    cross.setColorAt(0.36, s.skinLight);
    cross.setColorAt(0.68, s.skin);
    cross.setColorAt(1.0, s.skinDark.darker(118));
    p.setPen(QPen(withAlpha(s.skinDark.darker(140), 110), std::max(0.4, f.baseWidth * 0.035)));
    p.setBrush(cross);
    p.drawPath(outline);
    p.setPen(Qt::NoPen);

    p.save();
    p.setClipPath(outline);
    const QRectF box = outline.boundingRect().adjusted(-2, -2, 2, 2);
    // past the middle joint the finger turns down towards the key, out of the light
    QLinearGradient along(f.base, f.tip);
    along.setColorAt(0.0, withAlpha(s.skinDark, 0));
    along.setColorAt(isThumb ? 0.55 : 0.5, withAlpha(s.skinDark, 0));
    along.setColorAt(isThumb ? 0.7 : 0.64, withAlpha(s.skinDark, 80));
    along.setColorAt(1.0, withAlpha(s.skinDark.darker(110), 140));
    p.fillRect(box, along);
    // the middle joint catches the light
    if (!isThumb) {
        const QPointF knob = at(0.53) + litSide * (hw * 0.15);
        QRadialGradient kg(knob, hw * 0.8);
        kg.setColorAt(0, withAlpha(s.skinLight.lighter(110), 120));
        kg.setColorAt(1, withAlpha(s.skinLight, 0));
        p.setBrush(kg);
        p.drawEllipse(knob, hw * 0.8, hw * 0.8);
    }
    // joint creases
    QPen crease(withAlpha(s.skinDark.darker(135), 100), std::max(0.5, f.baseWidth * 0.05));
    crease.setCapStyle(Qt::RoundCap);
    p.setPen(crease);
    p.setBrush(Qt::NoBrush);
    for (double t : isThumb ? std::vector<double>{0.62} : std::vector<double>{0.6, 0.8}) {
        const QPointF c = at(t);
        const double w = fingerHalfWidth(f, t) * 0.62;
        QPainterPath arc(c + side * w);
        arc.quadTo(c + dir * (w * 0.3), c - side * w);
        p.drawPath(arc);
    }
    // soft glossy streak along the first phalanx
    QPen streak(withAlpha(s.skinLight.lighter(112), 80), f.baseWidth * 0.2);
    streak.setCapStyle(Qt::RoundCap);
    p.setPen(streak);
    p.drawPath(smoothOpen({at(0.04) + litSide * (hw * 0.25), at(0.25) + litSide * (hw * 0.28),
                           at(0.45) + litSide * (hw * 0.2)}));
    p.restore();

    // fingernail on the last phalanx
    const QPointF nc = at(isThumb ? 0.86 : 0.9) - side * (isThumb ? f.tipWidth * 0.1 : 0);
    const double angle = std::atan2(dir.y(), dir.x()) * 180 / kPi;
    p.save();
    p.translate(nc);
    p.rotate(angle);
    const double nl = std::min(len * 0.1, f.tipWidth * 0.5);
    const double nw = fingerHalfWidth(f, 0.9) * (isThumb ? 0.55 : 0.68);
    QLinearGradient ng(QPointF(0, -nw), QPointF(0, nw));
    ng.setColorAt(0.0, s.nail.darker(110));
    ng.setColorAt(0.4, s.nail.lighter(110));
    ng.setColorAt(1.0, s.nail.darker(115));
    p.setPen(QPen(withAlpha(s.skinDark.darker(110), 140), std::max(0.4, f.tipWidth * 0.05)));
    p.setBrush(ng);
    QPainterPath nail;
    nail.moveTo(-nl, -nw * 0.8);
    nail.lineTo(nl * 0.3, -nw);
    nail.quadTo(nl * 1.1, -nw, nl * 1.1, 0);
    nail.quadTo(nl * 1.1, nw, nl * 0.3, nw);
    nail.lineTo(-nl, nw * 0.8);
    nail.quadTo(-nl * 1.3, 0, -nl, -nw * 0.8);
    p.drawPath(nail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(nl * 0.1, -nw * 0.3), nl * 0.5, nw * 0.22);
    p.restore();
}

// One hand typing; side = -1 for the left hand, +1 for the right. The forearm runs
// from the wrist towards `elbow`, off the bottom of the picture.
void drawHand(QPainter &p, const TypingStyle &s, const std::array<QPointF, 4> &tips, QPointF thumbTip,
              QPointF elbow, int side)
{
    QPointF tipMean(0, 0);
    for (const QPointF &t : tips)
        tipMean += t / 4;
    const QPointF dir = normalized(elbow - tipMean);  // along the hand, towards the wrist
    const double spacing = length(tips[0] - tips[3]) / 3;
    const QPointF lat = normalized(tips[0] - tips[3]);  // little finger -> index finger
    const double L = s.fingerLength;

    const std::array<double, 4> lenFactor{1.0, 1.03, 0.98, 0.8};
    const std::array<double, 4> widthFactor{1.0, 1.02, 0.95, 0.84};
    std::array<QPointF, 4> knuckles;
    std::array<FingerShape, 4> fingers;
    for (size_t i = 0; i < 4; ++i) {
        // the knuckle row spreads a little wider than the fingertips and slopes down
        // towards the little finger
        knuckles[i] = tips[i] + dir * (L * lenFactor[i]) + (tips[i] - tipMean) * 0.1 +
                      dir * (L * 0.05 * double(i));
        FingerShape f;
        f.base = knuckles[i];
        f.tip = tips[i];
        f.baseWidth = spacing * 1.02 * widthFactor[i];
        f.tipWidth = f.baseWidth * 0.7;
        f.bend = 0.1 * side * (double(i) - 1.5) / 1.5;
        fingers[i] = f;
    }
    const QPointF kMid = (knuckles[1] + knuckles[2]) / 2;
    const double handLen = L * 1.1;
    const QPointF wrist = kMid + dir * handLen - lat * (spacing * 0.2);
    const double wristHalf = spacing * 1.2;
    const double w0 = fingers[0].baseWidth, w3 = fingers[3].baseWidth;

    // forearm, then a sleeve over it
    {
        const QPointF far = wrist + dir * (handLen * 1.6);
        std::vector<QPointF> arm{wrist - lat * (wristHalf * 0.96), wrist + lat * (wristHalf * 0.96),
                                 far + lat * (wristHalf * 1.35), far - lat * (wristHalf * 1.35)};
        QPainterPath armPath;
        armPath.addPolygon(QPolygonF(QList<QPointF>(arm.begin(), arm.end())));
        armPath.closeSubpath();
        QLinearGradient ag(wrist - lat * wristHalf, wrist + lat * wristHalf);
        ag.setColorAt(0.0, s.skinDark.darker(112));
        ag.setColorAt(0.45, s.skin);
        ag.setColorAt(0.7, s.skinLight);
        ag.setColorAt(1.0, s.skinDark);
        p.setPen(Qt::NoPen);
        p.setBrush(ag);
        p.drawPath(armPath);
    }

    // thumb: from the web of the hand to the space bar
    FingerShape thumb;
    thumb.base = lerp(knuckles[0], wrist, 0.72) + lat * (w0 * 0.15);
    thumb.tip = thumbTip;
    thumb.baseWidth = spacing * 1.5;
    thumb.tipWidth = spacing * 0.88;
    thumb.bend = 0.18 * side;
    drawFinger(p, thumb, s, true);

    for (int i = 3; i >= 0; --i)
        drawFinger(p, fingers[size_t(i)], s, false);
    // shade where neighbouring fingers press together
    for (size_t i = 0; i + 1 < 4; ++i) {
        const QPointF a = (knuckles[i] + knuckles[i + 1]) / 2;
        const QPointF b = lerp(a, (tips[i] + tips[i + 1]) / 2, 0.35);
        QPen gap(withAlpha(s.skinDark.darker(150), 110), spacing * 0.1, Qt::SolidLine, Qt::RoundCap);
        p.setPen(gap);
        p.drawLine(a, b);
    }

    // outline: the knuckle row, then both edges tapering to the wrist
    auto outerEdge = [&](double t) {
        return lerp(knuckles[3] - lat * (w3 * 0.5), wrist - lat * wristHalf, t) -
               lat * (spacing * 0.18 * std::sin(kPi * t));
    };
    auto innerEdge = [&](double t) {
        return lerp(knuckles[0] + lat * (w0 * 0.5), wrist + lat * wristHalf, t) +
               lat * (spacing * 0.22 * std::sin(kPi * t));
    };
    std::vector<QPointF> back{
        innerEdge(0.08),
        knuckles[0] - dir * (w0 * 0.2),
        (knuckles[0] + knuckles[1]) / 2 + dir * (w0 * 0.06),
        knuckles[1] - dir * (w0 * 0.24),
        (knuckles[1] + knuckles[2]) / 2 + dir * (w0 * 0.06),
        knuckles[2] - dir * (w0 * 0.2),
        (knuckles[2] + knuckles[3]) / 2 + dir * (w0 * 0.08),
        knuckles[3] - dir * (w3 * 0.14),
        outerEdge(0.08),
        outerEdge(0.4),
        outerEdge(0.75),
        outerEdge(1.0),
        wrist - lat * (wristHalf * 0.9) + dir * (handLen * 0.2),
        wrist + lat * (wristHalf * 0.9) + dir * (handLen * 0.2),
        innerEdge(1.0),
        innerEdge(0.7),
        innerEdge(0.38),
    };
    const QPainterPath backPath = smoothClosed(back, 0.9);
    // the back of the hand is a low dome: brightest just behind the middle knuckles
    const QPointF litSideHand = (lat.x() < 0) == (s.lamp.x() < 0.5) ? lat : -lat;
    const QPointF dome = lerp(kMid, wrist, 0.3) + litSideHand * (spacing * 0.35);
    QRadialGradient bg(dome, spacing * 2.6);
    bg.setColorAt(0.0, s.skinLight);
    bg.setColorAt(0.55, s.skin);
    bg.setColorAt(1.0, s.skinDark);
    p.setPen(QPen(withAlpha(s.skinDark.darker(140), 90), spacing * 0.04));
    p.setBrush(bg);
    p.drawPath(backPath);
    p.setPen(Qt::NoPen);

    p.save();
    p.setClipPath(backPath);
    const QRectF box = backPath.boundingRect().adjusted(-4, -4, 4, 4);
    // the edge away from the light turns into shade
    QLinearGradient edge(dome - litSideHand * (spacing * 2.4), dome);
    edge.setColorAt(0.0, withAlpha(s.skinDark.darker(125), 190));
    edge.setColorAt(1.0, withAlpha(s.skinDark, 0));
    p.fillRect(box, edge);
    // and so does the wrist, bending down out of view
    QLinearGradient wg(lerp(kMid, wrist, 0.7), wrist + dir * (handLen * 0.08));
    wg.setColorAt(0.0, withAlpha(s.skinDark, 0));
    wg.setColorAt(1.0, withAlpha(s.skinDark, 120));
    p.fillRect(box, wg);
    // tendons fanning out from the wrist to the knuckles
    for (size_t i = 0; i < 4; ++i) {
        const QPointF k = knuckles[i] + dir * (w0 * 0.3);
        const QPointF w = wrist + lat * (spacing * (0.5 - 0.33 * double(i)));
        QPen light(withAlpha(s.skinLight.lighter(106), 45), spacing * 0.18, Qt::SolidLine, Qt::RoundCap);
        p.setPen(light);
        p.drawLine(lerp(k, w, 0.04), lerp(k, w, 0.5));
    }
    // knuckle highlights
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < 4; ++i) {
        const QPointF k = knuckles[i] + dir * (w0 * 0.1) + litSideHand * (w0 * 0.1);
        const double r = fingers[i].baseWidth * 0.48;
        QRadialGradient g(k, r);
        g.setColorAt(0.0, withAlpha(s.skinLight.lighter(116), 170));
        g.setColorAt(1.0, withAlpha(s.skinLight, 0));
        p.setBrush(g);
        p.drawEllipse(k, r, r);
    }
    p.restore();

    // sleeve cuff over the forearm
    const QPointF cuffAt = wrist + dir * (handLen * 0.42);
    const double cuffHalf = wristHalf * 1.7;
    std::vector<QPointF> cuff{
        cuffAt - lat * cuffHalf + dir * (handLen * 0.04),
        cuffAt - dir * (handLen * 0.05),
        cuffAt + lat * cuffHalf + dir * (handLen * 0.04),
        cuffAt + lat * (cuffHalf * 1.2) + dir * (handLen * 1.6),
        cuffAt - lat * (cuffHalf * 1.2) + dir * (handLen * 1.6),
    };
    const QPainterPath cuffPath = smoothClosed(cuff, 0.5);
    // contact shadow of the cuff on the skin
    p.setBrush(withAlpha(s.skinDark.darker(170), 80));
    p.drawPath(cuffPath.translated(-dir * (handLen * 0.05)));
    QLinearGradient cg(cuffAt - lat * cuffHalf, cuffAt + lat * cuffHalf);
    cg.setColorAt(0.0, s.sleeveDark);
    cg.setColorAt(0.35, s.sleeve.lighter(112));
    cg.setColorAt(0.7, s.sleeve);
    cg.setColorAt(1.0, s.sleeveDark);
    p.setBrush(cg);
    p.drawPath(cuffPath);
    p.save();
    p.setClipPath(cuffPath);
    for (int k = -16; k <= 16; ++k) {  // knitted ribbing
        const QPointF a = cuffAt + lat * (cuffHalf * k / 14.0) - dir * (handLen * 0.1);
        p.setPen(QPen(withAlpha(s.sleeveDark.darker(125), 80), spacing * 0.09));
        p.drawLine(a, a + dir * (handLen * 0.4) + lat * (cuffHalf * k / 14.0 * 0.08));
    }
    QLinearGradient rim(cuffAt - dir * (handLen * 0.06), cuffAt + dir * (handLen * 0.5));
    rim.setColorAt(0.0, withAlpha(s.sleeve.lighter(135), 120));
    rim.setColorAt(0.25, withAlpha(s.sleeve, 0));
    rim.setColorAt(0.6, withAlpha(s.sleeveDark.darker(130), 0));
    rim.setColorAt(1.0, withAlpha(s.sleeveDark.darker(130), 170));
    p.fillRect(cuffPath.boundingRect(), rim);
    p.restore();
}

QImage renderTypingScene(const TypingStyle &s)
{
    constexpr int ss = 2;  // supersampling
    const QSize big = s.size * ss;
    const double W = s.size.width(), H = s.size.height();
    Rng rng(s.seed);

    const std::vector<Key> keys = laptopKeys();
    QTransform deckXf;
    QTransform::quadToQuad(QPolygonF{QPointF(0, 0), QPointF(kDeckW, 0), QPointF(kDeckW, kDeckD),
                                     QPointF(0, kDeckD)},
                           QPolygonF{s.deck[0], s.deck[1], s.deck[2], s.deck[3]}, deckXf);
    const QPointF hingeL = s.deck[0], hingeR = s.deck[1];
    const QPolygonF deckPoly{s.deck[0], s.deck[1], s.deck[2], s.deck[3]};

    // --- room and desk, far out of focus --------------------------------------
    QImage room = newLayer(big, Qt::black);
    {
        QPainter p(&room);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ss, ss);
        QLinearGradient wall(0, 0, 0, H);
        wall.setColorAt(0, s.wallTop);
        wall.setColorAt(1, s.wallBottom);
        p.fillRect(QRectF(0, 0, W, H), wall);
        // out-of-focus lights
        for (int i = 0; i < 26; ++i) {
            const QPointF c(rng.range(-0.05, 1.05) * W, rng.range(-0.1, 0.35) * H);
            const double r = rng.range(0.025, 0.075) * W;
            QColor col = s.bokeh[size_t(rng.below(int(s.bokeh.size())))];
            QRadialGradient g(c, r);
            g.setColorAt(0, withAlpha(col, int(rng.range(60, 140))));
            g.setColorAt(0.8, withAlpha(col, int(rng.range(40, 100))));
            g.setColorAt(1, withAlpha(col, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
        // desk surface from its back edge towards the camera
        const double horizon = std::min(hingeL.y(), hingeR.y()) - s.horizonAbove;
        QLinearGradient desk(0, horizon, 0, H);
        desk.setColorAt(0, s.deskFar);
        desk.setColorAt(1, s.deskNear);
        QPainterPath deskPath;
        deskPath.moveTo(-10, horizon + (hingeL.y() - hingeR.y()) * 0.3);
        deskPath.lineTo(W + 10, horizon - (hingeL.y() - hingeR.y()) * 0.3);
        deskPath.lineTo(W + 10, H + 10);
        deskPath.lineTo(-10, H + 10);
        p.setBrush(desk);
        p.drawPath(deskPath);
        // wood grain / surface streaks running away from the camera
        p.setClipPath(deskPath);
        for (int i = 0; i < 60; ++i) {
            const double x = rng.range(-0.4, 1.4) * W;
            QPen pen(withAlpha(i % 2 ? s.deskNear.darker(130) : s.deskFar.lighter(115),
                               int(rng.range(20, 50))),
                     rng.range(0.5, 2.5));
            p.setPen(pen);
            p.drawLine(QPointF(W / 2 + (x - W / 2) * 0.35, horizon), QPointF(x, H + 10));
        }
    }
    blur(room, 7 * ss);

    // --- the laptop --------------------------------------------------------------
    QImage scene = room;
    {
        QPainter p(&scene);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ss, ss);

        // soft contact shadow on the desk
        {
            QImage sh = newLayer(big);
            QPainter sp(&sh);
            sp.setRenderHint(QPainter::Antialiasing);
            sp.scale(ss, ss);
            sp.setPen(Qt::NoPen);
            sp.setBrush(QColor(0, 0, 0, 170));
            sp.drawPolygon(deckPoly.translated(0, 7));
            sp.end();
            blur(sh, 9 * ss);
            p.resetTransform();
            p.drawImage(0, 0, sh);
            p.scale(ss, ss);
        }

        // display lid standing up behind the keyboard
        const double lean = s.lidLean * (hingeR.x() - hingeL.x());
        const QPointF topL = hingeL + QPointF(lean, -s.lidRise);
        const QPointF topR = hingeR + QPointF(-lean, -s.lidRise - (hingeR.y() - hingeL.y()) * 0.2);
        QTransform lidXf;
        QTransform::quadToQuad(QPolygonF{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)},
                               QPolygonF{topL, topR, hingeR, hingeL}, lidXf);
        p.save();
        p.setWorldTransform(lidXf, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(18, 19, 22));
        p.drawRect(QRectF(0, 0, 1, 1));
        const QRectF display(0.03, 0.0, 0.94, 0.915);
        QLinearGradient glow(0, 0, 0, display.bottom());
        glow.setColorAt(0, s.screenDeep);
        glow.setColorAt(0.55, s.screenMid);
        glow.setColorAt(1, s.screenLight);
        p.setBrush(glow);
        p.drawRect(display);
        // a document window on the screen, blurred into soft shapes later
        p.setBrush(withAlpha(QColor(250, 252, 255), 200));
        p.drawRect(QRectF(0.12, 0.25, 0.58, 0.7));
        p.setBrush(withAlpha(s.screenDeep, 150));
        p.drawRect(QRectF(0.12, 0.25, 0.58, 0.08));
        for (int i = 0; i < 9; ++i) {
            p.setBrush(withAlpha(QColor(70, 80, 100), 110));
            p.drawRect(QRectF(0.16, 0.38 + i * 0.06, rng.range(0.2, 0.48), 0.022));
        }
        p.setBrush(withAlpha(QColor(255, 255, 255), 90));
        p.drawRect(QRectF(0.74, 0.3, 0.18, 0.5));
        // lower bezel with its faint reflection of the room
        p.setBrush(QColor(28, 29, 33));
        p.drawRect(QRectF(0, display.bottom(), 1, 1 - display.bottom()));
        p.restore();

        // base slab: the edge thickness shows below the top surface
        p.setPen(Qt::NoPen);
        p.setBrush(s.deckEdge);
        p.drawPolygon(deckPoly.translated(0, 3.5));

        p.save();
        p.setWorldTransform(deckXf, true);
        QLinearGradient dg(0, 0, kDeckW * 0.5, kDeckD);
        dg.setColorAt(0, s.deckLight);
        dg.setColorAt(1, s.deckDark);
        p.setBrush(dg);
        p.drawRect(QRectF(0, 0, kDeckW, kDeckD));
        // brushed finish
        for (int i = 0; i < 500; ++i) {
            const double y = rng.range(0, kDeckD);
            const double x = rng.range(-40, kDeckW);
            p.setPen(QPen(i % 2 ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 12), 0.35));
            p.drawLine(QPointF(x, y), QPointF(x + rng.range(30, 140), y));
        }
        // hinge shadow along the far edge
        QLinearGradient hg(0, 0, 0, 10);
        hg.setColorAt(0, QColor(0, 0, 0, 150));
        hg.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(0, 0, kDeckW, 10), hg);

        // keyboard well
        const double kbBottom = keys.back().rect.bottom() + 3;
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(s.deckDark.darker(135), 150));
        p.drawRoundedRect(QRectF(kKbX0 - 3, kKbY0 - 3, kKbW + 6, kbBottom - kKbY0 + 3), 3, 3);

        // touchpad
        const QRectF pad(kDeckW / 2 - 58, kbBottom + 14, 116, 74);
        p.setBrush(withAlpha(s.deckDark.darker(112), 160));
        p.drawRoundedRect(pad.translated(0, 0.8), 5, 5);
        QLinearGradient pg(pad.topLeft(), pad.bottomRight());
        pg.setColorAt(0, s.deckLight.lighter(104));
        pg.setColorAt(1, s.deckDark);
        p.setBrush(pg);
        p.drawRoundedRect(pad, 5, 5);

        const double rad = 0.14 * kUnit;
        std::vector<std::pair<QRectF, QString>> legends;
        for (const Key &k : keys) {
            const QRectF r = k.rect;
            p.setPen(Qt::NoPen);
            p.setBrush(s.keySide);
            p.drawRoundedRect(r.translated(0, 0.1 * kUnit), rad, rad);
            QLinearGradient kg(r.topLeft(), r.bottomLeft());
            kg.setColorAt(0, s.keyTop.lighter(125));
            kg.setColorAt(0.25, s.keyTop);
            kg.setColorAt(1, s.keyTop.darker(110));
            p.setBrush(kg);
            p.drawRoundedRect(r, rad, rad);
            if (k.label != QLatin1String("space"))
                legends.push_back({r, k.label});
        }
        auto drawLegends = [&](QPainter &lp, QColor col) {
            lp.setPen(col);
            for (const auto &[r, label] : legends) {
                const bool word = label.size() > 1 && !label.startsWith(QLatin1Char('F'));
                const bool fkey = label.size() > 1 && label.startsWith(QLatin1Char('F'));
                if (word) {
                    lp.setFont(sansFontF(0.24 * kUnit));
                    lp.drawText(r.adjusted(0.14 * kUnit, 0, 0, -0.1 * kUnit),
                                Qt::AlignLeft | Qt::AlignBottom, label);
                } else {
                    lp.setFont(sansFontF((fkey ? 0.22 : 0.36) * kUnit));
                    lp.drawText(r, Qt::AlignCenter, label);
                }
            }
        };
        if (s.backlit) {
            // keys lit from below: the legends glow and bleed a little light around them
            QImage glowLayer = newLayer(big);
            {
                QPainter gp(&glowLayer);
                gp.setRenderHint(QPainter::Antialiasing);
                gp.scale(ss, ss);
                gp.setWorldTransform(deckXf, true);
                drawLegends(gp, s.backlight);
                gp.setPen(QPen(withAlpha(s.backlight, 120), 0.5));
                gp.setBrush(Qt::NoBrush);
                for (const Key &k : keys)
                    gp.drawRoundedRect(k.rect.adjusted(-0.3, -0.3, 0.3, 0.3), rad, rad);
            }
            p.restore();
            p.save();
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.drawImage(0, 0, blurred(glowLayer, 3 * ss));
            p.drawImage(0, 0, glowLayer);
            p.restore();
            p.save();
            p.setWorldTransform(deckXf, true);
        } else {
            drawLegends(p, s.legend);
        }
        p.restore();

        // light from the screen falls on the far rows of keys
        p.save();
        QPainterPath deckClip;
        deckClip.addPolygon(deckPoly);
        p.setClipPath(deckClip);
        const QPointF hingeMid = (hingeL + hingeR) / 2;
        QRadialGradient spill(hingeMid, (hingeR.x() - hingeL.x()) * 0.75);
        spill.setColorAt(0, withAlpha(s.screenLight, 120));
        spill.setColorAt(0.5, withAlpha(s.screenLight, 40));
        spill.setColorAt(1, withAlpha(s.screenLight, 0));
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.fillRect(QRectF(0, 0, W, H), spill);
        p.restore();
    }

    // --- depth of field: sharp at the home row, soft towards the screen ---------
    const QPointF homeRow = deckXf.map(findKey(keys, QStringLiteral("G")).rect.center());
    {
        const QImage mid = blurred(scene, 2 * ss);
        const QImage far = blurred(scene, 5 * ss);
        const double sharpFrom = (homeRow.y() - 0.08 * H) * ss;
        const double farAt = std::min(hingeL.y(), hingeR.y()) * ss;
        for (int y = 0; y < big.height(); ++y) {
            double t = std::clamp((sharpFrom - y) / std::max(1.0, sharpFrom - farAt), 0.0, 1.2);
            auto *dst = reinterpret_cast<QRgb *>(scene.scanLine(y));
            const auto *a = reinterpret_cast<const QRgb *>(mid.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(far.constScanLine(y));
            for (int x = 0; x < big.width(); ++x) {
                QRgb from = dst[x], to = a[x];
                double k = t;
                if (t > 0.6) {
                    from = a[x];
                    to = b[x];
                    k = std::min(1.0, (t - 0.6) / 0.6);
                } else {
                    k = t / 0.6;
                }
                auto ch = [&](int c1, int c2) { return int(std::lround(c1 + (c2 - c1) * k)); };
                dst[x] = qRgba(ch(qRed(from), qRed(to)), ch(qGreen(from), qGreen(to)),
                               ch(qBlue(from), qBlue(to)), 255);
            }
        }
    }
    // the bright lower edge of the display blooms
    {
        QImage bloom = newLayer(big);
        QPainter bp(&bloom);
        bp.setRenderHint(QPainter::Antialiasing);
        bp.scale(ss, ss);
        const QPointF a = hingeL + QPointF(0, -0.09 * s.lidRise);
        const QPointF b = hingeR + QPointF(0, -0.09 * s.lidRise);
        bp.setPen(QPen(withAlpha(s.screenLight, 230), 7, Qt::SolidLine, Qt::RoundCap));
        bp.drawLine(a + (b - a) * 0.04, b - (b - a) * 0.04);
        bp.end();
        blur(bloom, 9 * ss);
        QPainter p(&scene);
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.drawImage(0, 0, bloom);
    }

    // --- hands ---------------------------------------------------------------------
    auto tipOn = [&](const char *label) {
        const QRectF r = findKey(keys, QString::fromUtf8(label)).rect;
        return deckXf.map(QPointF(r.center().x(), r.center().y() + 0.12 * kUnit));
    };
    const QRectF space = findKey(keys, QStringLiteral("space")).rect;
    QImage hands = newLayer(big);
    {
        QPainter p(&hands);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ss, ss);
        std::array<QPointF, 4> lt, rt;
        for (int i = 0; i < 4; ++i) {
            lt[size_t(i)] = tipOn(s.leftKeys[size_t(i)]);
            rt[size_t(i)] = tipOn(s.rightKeys[size_t(i)]);
        }
        // thumbs rest on the space bar next to the home keys, wherever the index reaches
        const QRectF leftIndex = findKey(keys, QStringLiteral("F")).rect;
        const QRectF rightIndex = findKey(keys, QStringLiteral("J")).rect;
        drawHand(p, s, lt, deckXf.map(QPointF(leftIndex.center().x() + 0.9 * kUnit, space.center().y())),
                 s.wristLeft, -1);
        drawHand(p, s, rt, deckXf.map(QPointF(rightIndex.center().x() - 0.9 * kUnit, space.center().y())),
                 s.wristRight, 1);
    }
    {
        QPainter p(&scene);
        p.drawImage(0, 0, shadowOf(hands, QColor(0, 0, 0, 120), s.shadowOffset * ss, 6 * ss));
        p.drawImage(0, 0, shadowOf(hands, QColor(0, 0, 0, 90), QPointF(1, 2) * ss, 2 * ss));
        p.drawImage(0, 0, blurred(hands, 1));
        // cool rim light from the screen on the far edges of the fingers
        QImage rim = newLayer(big);
        {
            QPainter rp(&rim);
            rp.drawImage(0, 0, hands);
            rp.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            rp.drawImage(QPointF(0, 2.0 * ss), hands);
            rp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            rp.fillRect(rim.rect(), withAlpha(s.screenLight, 90));
        }
        blur(rim, 1);
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.drawImage(0, 0, rim);
    }

    // --- light and lens ------------------------------------------------------------
    {
        QPainter p(&scene);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ss, ss);
        const QPointF lampAt(s.lamp.x() * W, s.lamp.y() * H);
        QRadialGradient lamp(lampAt, std::max(W, H) * 0.9);
        lamp.setColorAt(0, withAlpha(s.lampColor, s.lampAlpha));
        lamp.setColorAt(0.45, withAlpha(s.lampColor, s.lampAlpha / 3));
        lamp.setColorAt(1, withAlpha(s.lampColor, 0));
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.fillRect(QRectF(0, 0, W, H), lamp);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        vignette(p, QRectF(0, 0, W, H), 0.5);
    }
    QImage out = downsample(scene, s.size);
    addGrain(out, 5, s.seed * 7919 + 13);
    return out;
}

TypingStyle splashStyle()
{
    TypingStyle s;
    s.size = QSize(400, 310);
    s.deck = {QPointF(58, 96), QPointF(348, 78), QPointF(470, 372), QPointF(-62, 396)};
    s.lidRise = 160;
    s.wallTop = QColor(210, 196, 176);
    s.wallBottom = QColor(150, 128, 104);
    s.deskFar = QColor(150, 108, 74);
    s.deskNear = QColor(96, 62, 38);
    s.bokeh = {QColor(255, 236, 200), QColor(255, 210, 150), QColor(230, 240, 255)};
    s.lamp = QPointF(0.05, 0.0);
    s.lampColor = QColor(255, 226, 180);
    s.lampAlpha = 110;
    s.deckLight = QColor(214, 217, 222);
    s.deckDark = QColor(150, 154, 162);
    s.deckEdge = QColor(96, 98, 104);
    s.keyTop = QColor(40, 41, 45);
    s.keySide = QColor(14, 14, 16);
    s.legend = QColor(215, 218, 224, 210);
    s.screenLight = QColor(220, 238, 255);
    s.screenMid = QColor(150, 196, 245);
    s.screenDeep = QColor(60, 110, 190);
    s.skin = QColor(222, 180, 152);
    s.skinDark = QColor(166, 116, 92);
    s.skinLight = QColor(242, 212, 190);
    s.nail = QColor(240, 198, 186);
    s.sleeve = QColor(176, 180, 188);
    s.sleeveDark = QColor(112, 116, 126);
    s.wristLeft = QPointF(60, 470);
    s.wristRight = QPointF(350, 460);
    s.fingerLength = 58;
    s.leftKeys = {"F", "E", "S", "A"};
    s.rightKeys = {"J", "K", "O", ";"};
    s.shadowOffset = QPointF(6, 9);
    s.seed = 400310;
    return s;
}

TypingStyle authorStyle()
{
    TypingStyle s;
    s.size = QSize(392, 302);
    s.deck = {QPointF(36, 64), QPointF(322, 92), QPointF(500, 368), QPointF(-90, 318)};
    s.lidRise = 150;
    s.lidLean = 0.04;
    s.horizonAbove = 12;
    s.wallTop = QColor(26, 30, 58);
    s.wallBottom = QColor(40, 36, 70);
    s.deskFar = QColor(52, 54, 66);
    s.deskNear = QColor(24, 25, 32);
    s.bokeh = {QColor(255, 170, 80), QColor(90, 160, 255), QColor(220, 110, 200)};
    s.lamp = QPointF(1.0, 0.1);
    s.lampColor = QColor(120, 170, 255);
    s.lampAlpha = 70;
    s.deckLight = QColor(92, 96, 106);
    s.deckDark = QColor(46, 48, 56);
    s.deckEdge = QColor(22, 23, 27);
    s.keyTop = QColor(28, 29, 34);
    s.keySide = QColor(8, 8, 10);
    s.legend = QColor(150, 220, 255);
    s.backlit = true;
    s.backlight = QColor(110, 210, 255);
    s.screenLight = QColor(190, 250, 255);
    s.screenMid = QColor(70, 200, 230);
    s.screenDeep = QColor(20, 80, 150);
    s.skin = QColor(206, 150, 116);
    s.skinDark = QColor(140, 88, 64);
    s.skinLight = QColor(230, 184, 150);
    s.nail = QColor(226, 180, 166);
    s.sleeve = QColor(122, 38, 48);
    s.sleeveDark = QColor(62, 16, 24);
    s.wristLeft = QPointF(40, 450);
    s.wristRight = QPointF(370, 470);
    s.fingerLength = 56;
    s.leftKeys = {"F", "D", "W", "A"};
    s.rightKeys = {"J", "I", "L", "P"};
    s.shadowOffset = QPointF(-6, 8);
    s.seed = 392302;
    return s;
}

// ---------------------------------------------------------------------------
// World map over a "technology" backdrop

using LonLat = std::vector<QPointF>;

// Coastlines simplified to a few dozen points each (longitude, latitude in degrees).
const std::vector<LonLat> &landMasses()
{
    static const std::vector<LonLat> land = {
        // North America
        {{-168, 66}, {-162, 70}, {-156, 71.3}, {-141, 69.6}, {-128, 70}, {-115, 68.5}, {-95, 71},
         {-85, 69}, {-82, 66}, {-88, 64}, {-93, 59}, {-92, 57}, {-85, 55.3}, {-82, 52.5},
         {-79, 55}, {-77, 60}, {-78, 62.5}, {-73, 62}, {-69, 59}, {-64, 60}, {-61, 56},
         {-56, 52}, {-59, 48}, {-65, 49}, {-67, 45}, {-70, 43.5}, {-70, 41.5}, {-74, 40.5},
         {-76, 38}, {-76, 35}, {-81, 31.5}, {-80, 27}, {-80.5, 25.2}, {-82, 26.5}, {-83, 29.5},
         {-86, 30.3}, {-89, 30}, {-90, 29}, {-94, 29.5}, {-97, 27.5}, {-97.5, 24}, {-97, 21},
         {-95, 18.5}, {-91, 18.7}, {-90.5, 21}, {-87, 21.5}, {-88, 18}, {-88.5, 16},
         {-84, 15.5}, {-83.5, 11}, {-81.5, 9}, {-79.5, 9.5}, {-77.5, 8.5}, {-78, 7.5},
         {-80, 7.3}, {-82, 8.3}, {-85.5, 10}, {-87.5, 13}, {-91.5, 14}, {-94.5, 16}, {-97, 16},
         {-101, 17.5}, {-105.5, 20}, {-105.5, 22.5}, {-109, 25}, {-112, 29}, {-113, 31.5},
         {-114.8, 31.5}, {-112.5, 28}, {-110, 24}, {-109.5, 23}, {-112, 24.8}, {-114.5, 28},
         {-116, 30.5}, {-117.2, 32.6}, {-120.5, 34.5}, {-122.5, 37.5}, {-124, 40.5},
         {-124, 46}, {-124.7, 48.4}, {-123, 49}, {-127, 50.5}, {-131, 54}, {-134, 57.5},
         {-137, 59}, {-141, 60}, {-147, 61}, {-152, 59}, {-154, 57.5}, {-158, 56.8},
         {-163, 55}, {-161.5, 58.5}, {-166, 61.5}, {-165, 63.5}, {-161, 64.5}, {-166, 65.5}},
        // Baffin, Ellesmere, Victoria islands
        {{-80, 73}, {-72, 71}, {-67, 69}, {-62, 66.5}, {-65, 63}, {-68, 62.5}, {-73, 65},
         {-77, 65}, {-80, 67}, {-86, 70}, {-90, 73}, {-85, 74}},
        {{-90, 77}, {-76, 78.5}, {-64, 82}, {-75, 83}, {-90, 81.5}, {-95, 79}},
        {{-118, 73}, {-105, 73}, {-101, 69.5}, {-115, 68.8}, {-119, 71}},
        // Greenland
        {{-73, 78}, {-66, 81}, {-55, 82.5}, {-35, 83.5}, {-20, 82.5}, {-12, 81.5}, {-19, 77},
         {-19, 73}, {-22, 70}, {-30, 68}, {-38, 65.5}, {-43, 60}, {-48, 61}, {-52, 64.5},
         {-54, 67}, {-56, 71}, {-60, 76}, {-68, 77}},
        // Newfoundland, Cuba, Hispaniola
        {{-59.3, 47.6}, {-56, 51.6}, {-53.6, 49.2}, {-52.6, 47.5}, {-55.8, 47}},
        {{-85, 21.9}, {-82, 23.1}, {-77.5, 21.8}, {-74.2, 20.2}, {-77.7, 19.9}, {-80, 21.7}},
        {{-74.4, 18.5}, {-72.8, 19.9}, {-69.9, 19.6}, {-68.4, 18.6}, {-71, 18.3}},
        // South America
        {{-77.5, 8.5}, {-75.5, 10.8}, {-72, 12}, {-71, 11}, {-68, 10.6}, {-63, 10.7}, {-60, 8.5},
         {-57, 6}, {-52, 5}, {-50, 1.5}, {-48, -1}, {-44, -2.5}, {-40, -3}, {-35, -5.5},
         {-35, -9}, {-38.5, -13}, {-39, -17.5}, {-40.5, -21.5}, {-44, -23}, {-48.5, -26},
         {-48.5, -28.5}, {-52, -32}, {-54, -34.8}, {-57, -35.5}, {-57.5, -38.2}, {-62, -39},
         {-62.5, -41}, {-65, -42.5}, {-67.5, -46.5}, {-66, -47.8}, {-69, -51}, {-68.5, -52.5},
         {-70, -54}, {-72.5, -53.5}, {-74, -51}, {-75.5, -47}, {-74, -43.5}, {-73.5, -38},
         {-71.5, -32}, {-71.3, -28}, {-70.3, -22}, {-70.5, -18.5}, {-75, -15.5}, {-77, -12},
         {-79.5, -7.5}, {-81.3, -5}, {-80, -2}, {-80, 0.5}, {-78.5, 2.5}, {-77.3, 4},
         {-77.5, 6.5}},
        // Eurasia
        {{-9, 38.7}, {-8.8, 41.9}, {-9.3, 43}, {-8, 43.7}, {-1.8, 43.4}, {-1.2, 46}, {-2.5, 47.3},
         {-4.7, 48.4}, {-1.5, 48.7}, {1.5, 50}, {3, 51.2}, {4.5, 52.5}, {5, 53.4}, {8.5, 53.6},
         {8.5, 55.5}, {8.2, 57}, {10.5, 57.7}, {10.5, 54.5}, {12.5, 54.3}, {14, 54},
         {18.5, 54.6}, {21, 55}, {21, 57}, {24, 57.3}, {23.5, 59.2}, {28, 59.6}, {23, 60},
         {21.5, 61.5}, {21.5, 63.5}, {25, 65}, {25.5, 65.8}, {22, 65.7}, {19, 63.5},
         {17.5, 61}, {18.5, 59.5}, {16.5, 57}, {14.5, 56}, {12.7, 55.6}, {11, 58.5}, {8, 58},
         {5.5, 58.8}, {5, 62}, {8, 63.5}, {12, 65.5}, {14.5, 67.8}, {18, 69.5}, {23, 70.7},
         {28, 71}, {31, 70}, {33, 69.3}, {41, 67.5}, {40, 66}, {34.5, 66}, {38, 64.5}, {44, 66},
         {44, 68.5}, {53, 68.5}, {55.5, 68.2}, {60, 69}, {66, 69.5}, {68.5, 72.5}, {73, 72.7},
         {72.5, 68.7}, {78, 72.3}, {83, 70.5}, {80.5, 73.5}, {87, 74.3}, {100, 76.4},
         {105, 77.8}, {113, 73.7}, {120, 73}, {129, 73}, {131, 71}, {140, 72.5}, {150, 71.6},
         {159, 70.8}, {170, 70}, {180, 68.8}, {180, 65}, {178, 64.5}, {174, 61.8}, {170, 60},
         {163, 59.7}, {162.5, 57}, {160, 54}, {156.7, 51}, {155.5, 55.5}, {156.7, 57.8},
         {160, 61}, {155, 59.2}, {150, 59.5}, {143, 59.2}, {137, 54.5}, {141.4, 53},
         {140.5, 48.5}, {135, 43.5}, {131, 42.6}, {129.5, 40.5}, {128, 38.5}, {129.4, 36},
         {127, 34.6}, {126.4, 37.5}, {125, 39.8}, {122, 40.5}, {121.5, 38.9}, {121, 40.8},
         {118, 39}, {119, 37.2}, {122.5, 37.3}, {120.5, 36}, {119.5, 34.5}, {120.8, 32},
         {121.9, 30.8}, {122, 29.5}, {119.5, 25.5}, {116.5, 22.9}, {113.5, 22.3},
         {110.5, 21.2}, {108.5, 21.5}, {106.5, 20}, {105.8, 18.5}, {108.8, 15.4},
         {109.2, 11.7}, {106.5, 9.3}, {104.8, 8.6}, {104.8, 10.3}, {103, 11.3}, {100.8, 13.5},
         {99.2, 10.3}, {100.3, 8}, {101.4, 6.9}, {103.4, 4.5}, {103.5, 1.4}, {101.3, 2.9},
         {98.5, 7.8}, {98.2, 8.8}, {98.7, 12.5}, {97.7, 16.5}, {94.3, 16}, {94.4, 19},
         {92.3, 20.7}, {91.5, 22.5}, {89, 21.7}, {86.9, 21}, {86.5, 20}, {84, 18.3},
         {80.3, 15.5}, {80.2, 13}, {79.8, 10.3}, {77.5, 8.1}, {76.3, 9.7}, {74.9, 12.8},
         {73.5, 15.9}, {72.8, 19.2}, {72.6, 21.3}, {70.5, 20.8}, {68.9, 22.4}, {67.2, 24.7},
         {61.5, 25.2}, {57.3, 25.8}, {56.3, 27.2}, {54.7, 26.5}, {51.6, 27.9}, {50.1, 30.1},
         {48.5, 29.9}, {47.9, 29.4}, {48.5, 28.2}, {50.2, 26.2}, {51.6, 25.4}, {51.6, 24.1},
         {54.1, 24.1}, {56.4, 26.4}, {56.4, 24.9}, {58.8, 23.5}, {59.8, 22.5}, {57.8, 19},
         {55.5, 17.7}, {52.2, 15.9}, {45.2, 12.9}, {43.5, 12.7}, {42.7, 15.7}, {42.8, 16.4},
         {40.5, 19.5}, {39, 21.5}, {37.5, 24.3}, {35.2, 28.1}, {34.6, 29.5}, {34.3, 31.3},
         {35, 32.8}, {35.9, 35.3}, {36.1, 36.6}, {32.6, 36.1}, {30.4, 36.3}, {27.5, 37},
         {26.3, 38.3}, {26.6, 39.5}, {26.1, 40.6}, {24, 40.8}, {23.3, 39.5}, {22.6, 38},
         {23.2, 36.5}, {21.7, 36.8}, {21.1, 38.3}, {19.4, 40.3}, {19.5, 42}, {16, 43.5},
         {13.7, 45.1}, {12.3, 45.3}, {12.4, 44.2}, {13.6, 43.5}, {16, 41.4}, {18.5, 40.2},
         {17, 39}, {16.5, 38}, {15.7, 38}, {16, 40}, {15, 40.2}, {12, 41.9}, {10.5, 43},
         {8.8, 44.4}, {7, 43.6}, {5, 43.4}, {3.2, 43}, {3.1, 41.9}, {0.8, 41}, {0, 39.5},
         {-0.5, 38.3}, {-2.1, 36.7}, {-5.3, 36.1}, {-6.5, 36.9}, {-7.5, 37.2}, {-8.9, 37}},
        // Africa
        {{-17, 21}, {-16, 24}, {-13, 27.5}, {-10, 29.5}, {-9.5, 32}, {-6.5, 34}, {-5.5, 36},
         {-2, 35.2}, {1, 36.5}, {5, 36.8}, {10, 37.2}, {11, 35}, {10.5, 34}, {13, 32.8},
         {15.5, 32}, {19.5, 30.5}, {20, 32}, {23, 32.6}, {25, 31.7}, {29, 30.9}, {32, 31.2},
         {32.6, 29.8}, {33.8, 27.5}, {35.5, 24}, {37, 21}, {38.5, 18}, {40, 15.5}, {43, 12.7},
         {45, 10.5}, {51, 11.8}, {51, 10.5}, {49.5, 6}, {46, 2}, {42.5, -1}, {40, -3.5},
         {39.3, -7}, {39.5, -10}, {40.5, -15}, {37, -17.5}, {35.3, -22}, {35.5, -24},
         {32.8, -26}, {32.5, -28.5}, {30.5, -31}, {27.5, -33.5}, {25, -34}, {20, -34.8},
         {18.4, -34.2}, {18, -32}, {16.5, -28.5}, {15, -26.5}, {14.5, -22.5}, {11.8, -17.5},
         {13.5, -12}, {12.5, -6}, {9.5, -2}, {9.5, 1}, {9.8, 3.5}, {8.5, 4.5}, {6, 4.3},
         {4.5, 6.2}, {2, 6.3}, {-1, 5}, {-4, 5.2}, {-7.5, 4.4}, {-9.5, 5.5}, {-12.5, 7.5},
         {-13.5, 9.5}, {-15, 11}, {-16.7, 12.5}, {-17.5, 14.7}, {-16.5, 16.5}, {-16, 19}},
        // Madagascar
        {{49.3, -12}, {50.5, -15.5}, {49.5, -17.5}, {47.5, -24.5}, {45.2, -25.5}, {43.5, -22},
         {44.3, -17}, {46.5, -15.7}, {48, -13.5}},
        // Great Britain, Ireland, Iceland
        {{-5.7, 50}, {-3, 50.6}, {1.4, 51.2}, {1.7, 52.7}, {0, 53.5}, {-1.5, 55}, {-2, 56},
         {-3.3, 58.6}, {-5, 58.6}, {-6.2, 56.5}, {-5, 55}, {-3, 54}, {-4.5, 53.3},
         {-4.6, 52.1}, {-5.2, 51.7}, {-3.5, 51.4}},
        {{-6, 52.2}, {-6, 54}, {-7.3, 55.3}, {-8.5, 54.3}, {-10, 53.5}, {-10.3, 51.6}, {-8, 51.5}},
        {{-22.5, 64}, {-24, 65.5}, {-22, 66.4}, {-16, 66.5}, {-13.5, 65.2}, {-15, 64.3},
         {-18.7, 63.4}},
        // Japan, Sakhalin, Taiwan, Sri Lanka
        {{130, 31.3}, {131.5, 31.5}, {132, 33.8}, {135, 33.5}, {136.8, 34.3}, {139.8, 34.9},
         {140.9, 36}, {141.5, 38.5}, {142, 40}, {141.4, 41.4}, {140, 40.5}, {139.8, 39},
         {138.5, 37.5}, {137, 36.9}, {136, 35.8}, {133, 35.6}, {131, 34.5}, {129.8, 33.2}},
        {{140, 41.5}, {141.5, 42.5}, {143.5, 42}, {145.5, 43.3}, {142, 45.4}, {141.5, 43.5},
         {140, 43}},
        {{142, 46}, {143.5, 46.5}, {143, 49.5}, {144, 54}, {142.5, 54.3}, {142, 51}},
        {{120.1, 23}, {121, 22}, {121.9, 25}, {121.5, 25.3}},
        {{79.8, 6.1}, {81.8, 7}, {81, 9.2}, {79.9, 9.7}, {79.7, 8}},
        // Philippines, Indonesia, New Guinea
        {{120, 18.5}, {122.3, 18.5}, {122, 16.5}, {124, 13}, {121, 13.8}, {120.6, 15}},
        {{122, 7}, {126.5, 6.5}, {126, 9}, {123.5, 8.5}},
        {{109, 1.7}, {110, -2.5}, {114, -3.8}, {116.5, -3.5}, {118, 1}, {119, 5}, {117, 7},
         {115, 5}, {112.5, 3}, {111, 1.8}},
        {{95.3, 5.6}, {97.5, 5.3}, {100.5, 2}, {104, -1}, {106, -3.2}, {105.8, -5.8},
         {104.5, -5.9}, {102, -4}, {100.5, -1}, {98.7, 1.7}},
        {{105.5, -6.8}, {108, -6.5}, {112, -6.8}, {114.5, -7.7}, {112, -8.3}, {108, -7.8},
         {106, -7.4}},
        {{119.5, -5.5}, {120.5, -1.5}, {123.2, -0.8}, {120.5, 0.5}, {124.8, 1.5}, {121, 1.2},
         {119.8, 0}, {118.9, -3}},
        {{131, -1}, {134, -0.8}, {138, -1.6}, {141, -2.6}, {145, -4.5}, {148, -8}, {150.5, -10.5},
         {147.5, -10}, {144, -7.8}, {141, -9.2}, {138.5, -8}, {137.5, -5}, {134, -3.9},
         {132, -2.8}},
        // Australia, Tasmania, New Zealand
        {{113.5, -22}, {114, -26}, {115, -34}, {118, -35}, {123, -33.8}, {126, -32.3},
         {131, -31.5}, {135, -34.8}, {136.5, -33.5}, {137.8, -32.5}, {138, -35.5}, {140, -38},
         {144, -38.5}, {146.5, -39}, {150, -37.5}, {151.5, -33}, {153.5, -28}, {153, -25},
         {150.5, -22.5}, {146, -19}, {145.5, -15}, {143.5, -14}, {142.5, -10.7}, {141.5, -13},
         {141.5, -17}, {139.5, -17.5}, {136, -15.5}, {137, -12}, {132.5, -11.3}, {130, -13},
         {129.5, -15}, {126, -14}, {122.5, -17}, {121, -19.5}, {117, -20.7}},
        {{144.6, -40.7}, {148.3, -40.9}, {148, -43}, {146.8, -43.6}, {145.2, -42.2}},
        {{172.7, -34.4}, {174.5, -36}, {178.5, -37.7}, {177, -39.3}, {175.3, -41.6},
         {174.6, -39.8}, {173.8, -39.2}, {174.5, -37.7}},
        {{172.7, -40.5}, {174.3, -41.7}, {173, -43.8}, {171.2, -44.5}, {169, -46.6},
         {166.5, -46}, {168.2, -44}, {171, -42}},
        // Antarctica (cut by the bottom of the map)
        {{-180, -90}, {-180, -78}, {-150, -77}, {-140, -75}, {-120, -73.5}, {-100, -73},
         {-80, -73}, {-75, -70}, {-68, -67}, {-63, -64}, {-57, -63.2}, {-60, -65}, {-62, -69},
         {-60, -74}, {-45, -78}, {-35, -77.5}, {-28, -75}, {-15, -72}, {0, -70}, {20, -70},
         {40, -69}, {55, -67}, {70, -67.5}, {75, -69.5}, {90, -66.5}, {110, -66},
         {135, -66.5}, {150, -68.5}, {165, -71}, {170, -72}, {167, -77}, {180, -78},
         {180, -90}},
    };
    return land;
}

// Inland seas cut out of Eurasia.
const std::vector<LonLat> &inlandSeas()
{
    static const std::vector<LonLat> seas = {
        {{28, 41.2}, {27.6, 42.5}, {28, 43.7}, {29.6, 45.2}, {30.7, 46.5}, {32, 46.2},
         {33.6, 44.5}, {35.2, 44.8}, {36.5, 45.2}, {38.3, 47}, {39.2, 47.2}, {37.5, 45.5},
         {38.5, 44.3}, {40, 43.4}, {41.6, 41.6}, {39.5, 41.1}, {37, 41.2}, {35, 42},
         {33.3, 42}, {31, 41.2}},
        {{46.8, 44.6}, {47.5, 45.6}, {49.2, 46.4}, {51.2, 47}, {53, 46.8}, {53.2, 45.3},
         {51.3, 45.2}, {51.3, 44.3}, {52.7, 42}, {54, 41.3}, {53, 40}, {53.4, 38.9}, {54, 37.3},
         {51, 36.8}, {49, 37.6}, {49, 38.9}, {49.6, 40.4}, {48.5, 41.8}, {47.5, 43}},
    };
    return seas;
}

struct MapProjection {
    QRectF frame;  // where longitudes -180..180 land horizontally
    double equatorY;
    double scale;  // pixels per radian
    // Miller cylindrical: keeps the poles finite and the shapes familiar.
    QPointF operator()(double lon, double lat) const
    {
        const double phi = std::clamp(lat, -89.0, 89.0) * kPi / 180;
        const double y = 1.25 * std::log(std::tan(kPi / 4 + 0.4 * phi));
        return QPointF(frame.left() + (lon + 180) / 360 * frame.width(), equatorY - y * scale);
    }
};

QPainterPath projectedPath(const LonLat &ring, const MapProjection &proj)
{
    QPolygonF poly;
    for (const QPointF &p : ring)
        poly << proj(p.x(), p.y());
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// Offset polyline with mitred corners, for parallel bus traces.
std::vector<QPointF> offsetPolyline(const std::vector<QPointF> &pts, double d)
{
    std::vector<QPointF> out;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF dIn = i > 0 ? normalized(pts[i] - pts[i - 1]) : normalized(pts[1] - pts[0]);
        const QPointF dOut = i + 1 < n ? normalized(pts[i + 1] - pts[i]) : dIn;
        const QPointF nIn = perp(dIn), nOut = perp(dOut);
        const QPointF m = normalized(nIn + nOut);
        const double c = m.x() * nIn.x() + m.y() * nIn.y();
        out.push_back(pts[i] + m * (d / std::max(0.3, c)));
    }
    return out;
}

void drawCircuitry(QPainter &p, QSizeF size, Rng &rng)
{
    const double grid = 16;
    const QPointF dirs[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const QPointF centre(size.width() / 2, size.height() * 0.48);
    int drawn = 0;
    while (drawn < 150) {
        QPointF start(std::round(rng.range(0, size.width()) / grid) * grid,
                      std::round(rng.range(0, size.height()) / grid) * grid);
        // keep the middle calmer, where the map and the menu sit
        const double dx = (start.x() - centre.x()) / (size.width() / 2);
        const double dy = (start.y() - centre.y()) / (size.height() / 2);
        if (rng.uniform() > 0.25 + 0.75 * std::min(1.0, dx * dx + dy * dy))
            continue;
        ++drawn;
        int dir = rng.below(4) * 2;
        std::vector<QPointF> pts{start};
        QPointF at = start;
        const int segments = 2 + rng.below(3);
        for (int sgm = 0; sgm < segments; ++sgm) {
            const bool diagonal = dir % 2 == 1;
            const double steps = diagonal ? 1 + rng.below(3) : 2 + rng.below(9);
            at += dirs[dir] * (steps * grid);
            pts.push_back(at);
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
        const double x = left ? rng.range(20, size.width() * 0.2) : rng.range(size.width() * 0.78, size.width() - 120);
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
    proj.equatorY = 88 + 2.0 * proj.scale;
    const QRectF mapRect(proj.frame.left(), proj(0, 84).y(), proj.frame.width(),
                         proj(0, -72).y() - proj(0, 84).y());

    // graticule, fading out towards the map's edges
    {
        QImage grid = newLayer(size);
        QPainter gp(&grid);
        gp.setRenderHint(QPainter::Antialiasing);
        for (int lon = -180; lon <= 180; lon += 15) {
            const int a = lon == 0 ? 150 : (lon % 30 == 0 ? 95 : 50);
            gp.setPen(QPen(QColor(255, 255, 255, a), lon % 30 == 0 ? 1.1 : 0.8));
            gp.drawLine(QPointF(proj(lon, 0).x(), mapRect.top()), QPointF(proj(lon, 0).x(), mapRect.bottom()));
        }
        for (int lat = -60; lat <= 75; lat += 15) {
            const int a = lat == 0 ? 160 : (lat % 30 == 0 ? 95 : 50);
            gp.setPen(QPen(QColor(255, 255, 255, a), lat % 30 == 0 ? 1.1 : 0.8));
            gp.drawLine(QPointF(mapRect.left(), proj(0, lat).y()), QPointF(mapRect.right(), proj(0, lat).y()));
        }
        // tropics and polar circles, dashed
        QPen dash(QColor(255, 255, 255, 80), 1.0, Qt::DashLine);
        gp.setPen(dash);
        for (double lat : {23.44, -23.44, 66.56, -66.56})
            gp.drawLine(QPointF(mapRect.left(), proj(0, lat).y()), QPointF(mapRect.right(), proj(0, lat).y()));
        gp.setPen(QPen(QColor(255, 255, 255, 110), 1.2));
        gp.setBrush(Qt::NoBrush);
        gp.drawRect(mapRect);
        // degree labels along the edges
        gp.setFont(sansFont(11));
        gp.setPen(QColor(255, 255, 255, 120));
        for (int lon = -150; lon <= 150; lon += 30)
            gp.drawText(QRectF(proj(lon, 0).x() - 30, mapRect.bottom() + 4, 60, 16), Qt::AlignCenter,
                        QStringLiteral("%1\u00B0").arg(std::abs(lon)));
        for (int lat = -60; lat <= 60; lat += 30)
            gp.drawText(QRectF(mapRect.left() - 48, proj(0, lat).y() - 8, 44, 16),
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1\u00B0").arg(std::abs(lat)));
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
    land.setFillRule(Qt::WindingFill);
    for (const LonLat &ring : landMasses())
        land.addPath(projectedPath(ring, proj));
    QPainterPath seas;
    for (const LonLat &ring : inlandSeas())
        seas.addPath(projectedPath(ring, proj));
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
    const City cities[] = {{-0.1, 51.5}, {-74, 40.7}, {139.7, 35.7}, {151.2, -33.9},
                           {-46.6, -23.5}, {18.4, -33.9}, {116.4, 39.9}, {77.2, 28.6},
                           {-118.2, 34}, {31.2, 30}, {82.9, 55}, {103.8, 1.35}};
    QImage links = newLayer(size);
    {
        QPainter lp(&links);
        lp.setRenderHint(QPainter::Antialiasing);
        const QPointF h = proj(hub.lon, hub.lat);
        for (const City &c : cities) {
            const QPointF t = proj(c.lon, c.lat);
            const QPointF m = (h + t) / 2 - QPointF(0, length(t - h) * 0.28);
            QPainterPath arc(h);
            arc.quadTo(m, t);
            lp.setPen(QPen(QColor(160, 230, 255, 170), 1.4));
            lp.setBrush(Qt::NoBrush);
            lp.drawPath(arc);
        }
        for (const City &c : cities) {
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
    p.drawImage(0, 0, blurred(links, 3));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, links);

    vignette(p, QRectF(0, 0, W, H), 0.45);
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------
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
    p.fillRect(img.rect(), g);
    // gentle sheen so the strip reads as a lit surface, not a flat fill
    QLinearGradient sheen(0, 0, 0, size.height());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 60));
    sheen.setColorAt(0.45, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.8, QColor(0, 0, 30, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 30, 50));
    p.fillRect(img.rect(), sheen);
    return img;
}

// Glossy blue body shared by the plate and the back button.
void paintGlossyBlue(QPainter &p, QRectF r, double radius)
{
    QPainterPath body;
    body.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(122, 180, 244));
    g.setColorAt(0.48, QColor(52, 118, 214));
    g.setColorAt(0.52, QColor(28, 86, 184));
    g.setColorAt(0.85, QColor(20, 64, 150));
    g.setColorAt(1.0, QColor(36, 92, 182));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);

    p.save();
    p.setClipPath(body);
    // glass highlight over the upper half
    QRectF gloss(r.left() + 1, r.top() + 1, r.width() - 2, r.height() * 0.48);
    QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
    gg.setColorAt(0.0, QColor(255, 255, 255, 150));
    gg.setColorAt(1.0, QColor(255, 255, 255, 30));
    QPainterPath glossPath;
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
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
    p.setPen(QPen(QColor(10, 30, 80, 120), 1));
    p.drawLine(QPointF(r.left() + radius, r.bottom() - 1.5), QPointF(r.right() - radius, r.bottom() - 1.5));
}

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
    img.fill(QColor(12, 34, 78));  // shows only in the rounded corners
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF body(0, 0, size.width(), size.height());
    // dark outer rim first, then the glossy body inside it
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 40, 96));
    p.drawRoundedRect(body, 7, 7);
    paintGlossyBlue(p, body.adjusted(1, 1, -1, -1), 6);

    // left-pointing arrow
    QPainterPath arrow;
    const double cy = size.height() / 2.0;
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
    p.drawPath(arrow.translated(0.8, 1.2));
    QLinearGradient ag(0, cy - 8, 0, cy + 8);
    ag.setColorAt(0, QColor(255, 255, 255));
    ag.setColorAt(1, QColor(214, 232, 255));
    p.setBrush(ag);
    p.drawPath(arrow);

    const QString text = QStringLiteral("Переход назад");
    const QRectF textBox(34, 0, size.width() - 40, size.height());
    p.setFont(sansFont(13, true));
    p.setPen(QColor(0, 24, 80, 160));
    p.drawText(textBox.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, text);
    return img;
}

// ---------------------------------------------------------------------------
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
        blur(sh, 2 * ss);
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, sh);
        p.restore();
    }
    // brushed metal bezel
    QConicalGradient metal(c, 60);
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
    hand(305, 9.5, 1.7);
    hand(60, 14, 1.1);

    // glass reflection
    QPainterPath glass;
    glass.addEllipse(c, 18, 18);
    QLinearGradient gl(0, 6, 0, 26);
    gl.setColorAt(0, QColor(255, 255, 255, 110));
    gl.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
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
        for (const QRectF &b : bars)
            sp.drawRoundedRect(b.translated(0.7, 1.2), 1.5, 1.5);
        sp.end();
        blur(sh, ss * 3 / 2);
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, sh);
        p.restore();
    }
    for (const QRectF &b : bars) {
        QLinearGradient g(b.topLeft(), b.topRight());
        g.setColorAt(0, QColor(70, 150, 255));
        g.setColorAt(0.45, QColor(34, 100, 214));
        g.setColorAt(1, QColor(16, 60, 150));
        p.setPen(QPen(QColor(255, 255, 255, 230), 0.9));
        p.setBrush(g);
        p.drawRoundedRect(b, 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(b.left() + 1.0, b.top() + 1.0, b.width() * 0.35, b.height() - 2), 1, 1);
    }
    p.end();
    return downsample(big, size);
}

// ---------------------------------------------------------------------------
// Author portrait

QImage renderAuthorPortrait()
{
    constexpr int ss = 4;
    const QSize size(87, 130);
    Rng rng(87130);

    // mottled studio backdrop
    QImage big = newLayer(size * ss, Qt::black);
    {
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
    QPainterPath neck = smoothClosed({{35.5, 74}, {51.5, 74}, {52.8, 90}, {48.5, 100}, {43.5, 102},
                                      {38.5, 100}, {34.2, 90}});
    // the chin throws a shadow onto the neck
    QLinearGradient ng(0, 82, 0, 100);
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
    p.translate(43.5, 56);
    p.scale(1.18, 1.18);
    p.translate(-43.5, -56);

    // ears
    for (double x : {27.6, 59.4}) {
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
    const QPainterPath face = smoothClosed({{43.5, 27}, {53, 29}, {58.5, 38}, {59.5, 50}, {58.3, 61},
                                            {55.6, 70.5}, {50, 77.2}, {43.5, 79.6}, {37, 77.2},
                                            {31.4, 70.5}, {28.7, 61}, {27.5, 50}, {28.5, 38}, {34, 29}});
    QRadialGradient fg(QPointF(41, 50), 31, QPointF(37, 46));
    fg.setColorAt(0, skinLight);
    fg.setColorAt(0.55, skin);
    fg.setColorAt(1, skinDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(face);
    p.save();
    p.setClipPath(face);
    // key light from the left: the right cheek falls into shade
    QLinearGradient side(48, 0, 60, 0);
    side.setColorAt(0, QColor(120, 70, 50, 0));
    side.setColorAt(1, QColor(120, 70, 50, 110));
    p.fillRect(QRectF(20, 20, 50, 70), side);
    // jaw shadow
    QLinearGradient jaw(0, 66, 0, 80);
    jaw.setColorAt(0, QColor(120, 70, 50, 0));
    jaw.setColorAt(1, QColor(120, 70, 50, 70));
    p.fillRect(QRectF(20, 60, 50, 25), jaw);
    // cheeks
    for (const QPointF &cc : {QPointF(35, 61), QPointF(52.5, 61)}) {
        QRadialGradient bl(cc, 5.5);
        bl.setColorAt(0, QColor(230, 130, 120, 55));
        bl.setColorAt(1, QColor(230, 130, 120, 0));
        p.setBrush(bl);
        p.drawEllipse(cc, 5.5, 5.5);
    }
    // eye sockets
    for (const QPointF &ec : {QPointF(37, 51), QPointF(50, 51)}) {
        QRadialGradient so(ec, 5.5);
        so.setColorAt(0, QColor(120, 74, 56, 60));
        so.setColorAt(1, QColor(120, 74, 56, 0));
        p.setBrush(so);
        p.drawEllipse(ec, 5.5, 4.2);
    }
    p.restore();

    // eyes
    for (const QPointF &ec : {QPointF(37, 51.2), QPointF(50, 51.2)}) {
        QPainterPath eye;
        eye.moveTo(ec + QPointF(-3.2, 0.2));
        eye.quadTo(ec + QPointF(-0.5, -2.4), ec + QPointF(3.2, 0));
        eye.quadTo(ec + QPointF(0.3, 2.0), ec + QPointF(-3.2, 0.2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 228, 222));
        p.drawPath(eye);
        p.save();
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
    p.drawPath(hairPath);
    p.save();
    p.setClipPath(hairPath);
    for (int i = 0; i < 22; ++i) {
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
    vignette(p, QRectF(0, 0, 87, 130), 0.35);
    p.end();

    QImage out = downsample(big, size);
    addGrain(out, 3, 87130);
    return out;
}

// ---------------------------------------------------------------------------
// Program icon: a shaded wireframe cube resting on a closed book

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
QList<QRgb> iconColorTable(const IconPalette &c)
{
    QList<QRgb> t{qRgba(0, 0, 0, 0)};
    for (const QColor &q : {c.outline, c.coverDark, c.cover, c.coverLight, c.page, c.pageShade,
                            c.cubeTop, c.cubeLeft, c.cubeRight, c.cubeDeep, c.wire, c.gold,
                            c.goldDark, c.white, c.shadow})
        t << q.rgb();
    return t;
}

// Draws the icon at size pixels on p, which is still untransformed. A vector drawing (the
// scalable icon) has the full detail and a plain translucent shadow in place of a blurred one.
void paintIcon(QPainter &p, int size, bool vector)
{
    const IconPalette c;
    const bool rich = vector || size >= 48;  // gradients and fine detail only where pixels allow
    const double px = 256.0 / size;  // one output pixel in design units

    // isometric projection of (x, y, z) in book-widths
    auto iso = [](double x, double y, double z) {
        return QPointF((x - y) * 0.8660254, (x + y) * 0.5 - z);
    };
    const double bx = 1.12, by = 0.82, bz = 0.22;  // book
    const double c0x = 0.28, c0y = 0.14, e = 0.56;  // cube origin and edge
    const double cz = bz;

    // fit the drawing into the square
    QRectF bounds;
    for (double x : {0.0, bx})
        for (double y : {0.0, by})
            for (double z : {0.0, bz})
                bounds = bounds.united(QRectF(iso(x, y, z), QSizeF(0.001, 0.001)));
    for (double x : {c0x, c0x + e})
        for (double y : {c0y, c0y + e})
            for (double z : {cz, cz + e})
                bounds = bounds.united(QRectF(iso(x, y, z), QSizeF(0.001, 0.001)));
    const double scale = 256.0 * 0.9 / std::max(bounds.width(), bounds.height());

    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.translate(128 - bounds.center().x() * scale, 128 - bounds.center().y() * scale + 2);
    auto P = [&](double x, double y, double z) { return iso(x, y, z) * scale; };
    auto poly = [&](std::initializer_list<std::array<double, 3>> pts) {
        QPolygonF q;
        for (const auto &v : pts)
            q << P(v[0], v[1], v[2]);
        return q;
    };
    const double line = std::max(px * 1.0, 256.0 / 128);  // outline width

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
    p.drawPolygon(poly({{0, 0, bz}, {bx, 0, bz}, {bx, 0, 0}, {bx, by, 0}, {0, by, 0}, {0, by, bz}}));
    p.drawPolyline(poly({{0, by, bz}, {bx, by, bz}, {bx, 0, bz}}));
    p.drawLine(P(bx, by, bz), P(bx, by, 0));

    // cube shadow on the cover
    if (rich) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c.shadow, 130));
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
    if (size >= 64) {
        QPen hidden(withAlpha(c.wire, 150), wireW * 0.6, Qt::DashLine, Qt::FlatCap);
        p.setPen(hidden);
        const QPointF back = P(x0, y0, z0);
        p.drawLine(back, P(x1, y0, z0));
        p.drawLine(back, P(x0, y1, z0));
        p.drawLine(back, P(x0, y0, z1));
    }
    p.setPen(QPen(c.outline, wireW + line * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPolygonF hull = poly({{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}});
    p.drawPolygon(hull);
    p.setPen(QPen(c.wire, wireW, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(hull);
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

QImage renderIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintIcon(p, size, false);
    p.end();

    const IconPalette c;
    if (size <= 32)
        return img.convertToFormat(QImage::Format_ARGB32)
            .convertToFormat(QImage::Format_Indexed8, iconColorTable(c), Qt::ThresholdDither);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------

struct Output {
    QString name;
    QSize size;
    enum Kind { Jpeg, Bmp32, Png, PngIndexed16, Svg } kind;
    std::function<QImage()> render;
};

// The scalable icon, drawn in the 256 px design units.
bool writeIconSvg(const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(256, 256));
    svg.setResolution(96); // read back at 96 dpi, the size is 256 px
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("textbook3d"));
    svg.setDescription(QStringLiteral("A wireframe cube on a closed book"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    paintIcon(p, 256, true);
    return p.end();
}

// Reads a written file back, so a missing image plugin or a wrong size fails the run
// instead of silently shipping a broken resource.
bool verify(const QString &path, const Output &o, QString *why)
{
    QImageReader reader(path);
    const QImage back = reader.read();
    if (back.isNull()) {
        *why = QStringLiteral("cannot be read back: ") + reader.errorString();
        return false;
    }
    if (back.size() != o.size) {
        *why = QStringLiteral("is %1x%2").arg(back.width()).arg(back.height());
        return false;
    }
    if (o.kind == Output::Bmp32) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot be opened");
            return false;
        }
        const QByteArray head = f.read(30);
        if (head.size() < 30 || quint8(head[28]) != 32) {
            *why = QStringLiteral("is not 32 bits per pixel");
            return false;
        }
    }
    if (o.kind == Output::PngIndexed16 &&
        (back.format() != QImage::Format_Indexed8 || back.colorCount() > 16)) {
        *why = QStringLiteral("is not a palette image of at most 16 colours");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no display; only fall back to the headless platform when the
    // caller hasn't chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: assetgen <output-folder>\n");
        return 2;
    }
    const QDir outDir(args[1]);
    if (!QDir().mkpath(outDir.absolutePath())) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(outDir.absolutePath()));
        return 1;
    }
    loadFonts();

    const std::vector<Output> outputs = {
        {"SplashPicture.jpg", {400, 310}, Output::Jpeg, [] { return renderTypingScene(splashStyle()); }},
        {"MenuBackdrop.jpg", {1600, 1055}, Output::Jpeg, renderMenuBackdrop},
        {"BannerStrip.bmp", {688, 41}, Output::Bmp32, renderBannerStrip},
        {"BackButton.bmp", {196, 30}, Output::Bmp32, renderBackButton},
        {"ButtonPlate.jpg", {249, 54}, Output::Jpeg, renderButtonPlate},
        {"AuthorBackdrop.jpg", {392, 302}, Output::Jpeg, [] { return renderTypingScene(authorStyle()); }},
        {"AuthorPortrait.jpg", {87, 130}, Output::Jpeg, renderAuthorPortrait},
        {"PausePlayButton.bmp", {48, 48}, Output::Bmp32, renderPausePlayButton},
        {"textbook3d.png", {32, 32}, Output::PngIndexed16, [] { return renderIcon(32); }},
        {"textbook3d-16.png", {16, 16}, Output::PngIndexed16, [] { return renderIcon(16); }},
        {"textbook3d-22.png", {22, 22}, Output::PngIndexed16, [] { return renderIcon(22); }},
        {"textbook3d-24.png", {24, 24}, Output::PngIndexed16, [] { return renderIcon(24); }},
        {"textbook3d-48.png", {48, 48}, Output::Png, [] { return renderIcon(48); }},
        {"textbook3d-64.png", {64, 64}, Output::Png, [] { return renderIcon(64); }},
        {"textbook3d-128.png", {128, 128}, Output::Png, [] { return renderIcon(128); }},
        {"textbook3d-256.png", {256, 256}, Output::Png, [] { return renderIcon(256); }},
        {"textbook3d.svg", {256, 256}, Output::Svg, {}},
    };

    int failures = 0;
    for (const Output &o : outputs) {
        const QString path = outDir.filePath(o.name);
        const QImage img = o.render ? o.render() : QImage();
        bool ok = false;
        switch (o.kind) {
        case Output::Jpeg: ok = writeJpeg(img, path); break;
        case Output::Bmp32: ok = writeBmp32(img, path); break;
        case Output::Png:
        case Output::PngIndexed16: ok = writePng(img, path); break;
        case Output::Svg: ok = writeIconSvg(path); break;
        }
        QString why = QStringLiteral("could not be written");
        if (ok)
            ok = verify(path, o, &why);
        if (!ok) {
            std::fprintf(stderr, "assetgen: %s %s\n", qPrintable(path), qPrintable(why));
            ++failures;
            continue;
        }
        std::printf("%-22s %4dx%-4d %7lld bytes\n", qPrintable(o.name), o.size.width(),
                    o.size.height(), static_cast<long long>(QFileInfo(path).size()));
    }
    return failures == 0 ? 0 : 1;
}
