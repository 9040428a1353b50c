/*
 * Paints a laptop on a desk with two hands typing on it, seen in perspective, and returns the
 * finished picture as a QImage. Keys are laid out flat in millimetres, then a transform built from
 * the style's four deck corners maps them into the picture; the same transform places the
 * fingertips, so hands and keys stay aligned. The renderer works from back to front at twice the
 * output size: blurred room, laptop, depth blur, hands, lamp light, then reduction and grain. A
 * whole hand is derived from four fingertips, a thumb tip and an elbow point. The two style
 * functions at the end supply the size, colours and pose of one picture each.
 */
#include "TypingScene.h"

#include "Drawing.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

// Laptop keyboard with typing hands

namespace {

constexpr double kDeckW = 340; // laptop base, millimetres
constexpr double kDeckD = 235;
// The keyboard is centred across the base: 22 mm on the left, 296 mm of keys, and 340 - 22 - 296 =
// 22 mm on the right. Changing one of these numbers alone shifts it off centre.
constexpr double kKbX0 = 22;
constexpr double kKbY0 = 14;
constexpr double kKbW = 296;
// Each key row adds up to 15 of these units, which makes the rows end flush on the right. One unit
// is 296 / 15, about 19.7 mm, and it also scales gaps, corner radii and legend sizes.
constexpr double kUnit = kKbW / 15.0; // one key pitch

// A key on the flat deck, in millimetres from the far left corner, before any perspective. The
// label is both the printed legend and the name findKey looks up, so renaming a key can move a
// finger.
struct Key {
    QRectF rect;
    QString label;
};

// Builds the rows from the hinge towards the user by advancing a shared y, so the order of the row
// calls is the physical order on the deck.
std::vector<Key> laptopKeys()
{
    std::vector<Key> keys;
    const double gap = 0.16 * kUnit;
    double y = kKbY0;
    // Places one row from left to right and then moves y down for the next call. Half the gap is
    // taken off each side of a key, so neighbours end up a full gap apart while x still advances
    // by whole units. Labels go through fromUtf8 because the bottom row holds symbols outside
    // ASCII.
    auto row = [&](std::vector<std::pair<const char*, double>> items, double height) {
        double x = kKbX0;
        for (const auto& [label, widthUnits] : items) {
            keys.push_back(
                {QRectF(x + gap / 2, y + gap / 2, widthUnits * kUnit - gap, height * kUnit - gap),
                    QString::fromUtf8(label)});
            x += widthUnits * kUnit;
        }
        y += height * kUnit;
    };
    // Fourteen equal keys have to fill the 15 units, hence 15/14 of a unit each.
    const double f = 15.0 / 14.0;
    row({{"esc", f}, {"F1", f}, {"F2", f}, {"F3", f}, {"F4", f}, {"F5", f}, {"F6", f}, {"F7", f},
            {"F8", f}, {"F9", f}, {"F10", f}, {"F11", f}, {"F12", f}, {"del", f}},
        0.62);
    row({{"`", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1},
            {"9", 1}, {"0", 1}, {"-", 1}, {"=", 1}, {"backspace", 2}},
        1);
    row({{"tab", 1.5}, {"Q", 1}, {"W", 1}, {"E", 1}, {"R", 1}, {"T", 1}, {"Y", 1}, {"U", 1},
            {"I", 1}, {"O", 1}, {"P", 1}, {"[", 1}, {"]", 1}, {"\\", 1.5}},
        1);
    row({{"caps", 1.75}, {"A", 1}, {"S", 1}, {"D", 1}, {"F", 1}, {"G", 1}, {"H", 1}, {"J", 1},
            {"K", 1}, {"L", 1}, {";", 1}, {"'", 1}, {"enter", 2.25}},
        1);
    row({{"shift", 2.25}, {"Z", 1}, {"X", 1}, {"C", 1}, {"V", 1}, {"B", 1}, {"N", 1}, {"M", 1},
            {",", 1}, {".", 1}, {"/", 1}, {"shift", 2.75}},
        1);
    // This row must stay last: the keyboard well and the touchpad are positioned from the bottom
    // of keys.back(). Widths are 4 x 1.25 + 5 x 1 + 5 = 15 units.
    row({{"ctrl", 1.25}, {"fn", 1}, {"\u2756", 1}, {"alt", 1.25}, {"space", 5}, {"alt", 1.25},
            {"ctrl", 1.25}, {"\u25C0", 1}, {"\u25B2", 1}, {"\u25B6", 1}},
        1);
    return keys;
}

// Linear search by exact, case-sensitive label. The first match wins, so "shift", "ctrl" and "alt"
// give the left-hand key of each pair. The result refers into the vector, which must outlive it
// and stay unchanged.
const Key& findKey(const std::vector<Key>& keys, const QString& label)
{
    for (const Key& k : keys)
        if (k.label == label)
            return k;
    // An unknown label falls back to the first key, "esc", so a misspelt key name in a style shows
    // up as a finger stretched to the top left corner. The list must not be empty.
    return keys.front();
}

// Geometry of one finger or thumb in picture coordinates, from the knuckle end (base) to the
// fingertip (tip). Both widths are full widths; fingerHalfWidth halves them.
struct FingerShape {
    QPointF base, tip;
    double bend = 0; // sideways bow, in finger widths
    double baseWidth = 14, tipWidth = 11;
};

QPointF bezier(QPointF a, QPointF c, QPointF b, double t)
{
    const double u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

double fingerHalfWidth(const FingerShape& f, double t)
{
    // broad over the first phalanx, a knob at the middle joint, narrowing to the tip
    const double taper = f.baseWidth + (f.tipWidth - f.baseWidth) * std::pow(t, 1.3);
    // A narrow bell curve adds 7% at t = 0.55 and fades to almost nothing at both ends, so base
    // and tip keep their given widths. With widths 14 and 11 the half width is 7 at the base,
    // about 6.75 at the joint and 5.5 at the tip.
    const double knob = 1 + 0.07 * std::exp(-std::pow((t - 0.55) / 0.1, 2));
    return taper * knob / 2;
}

// Outline of a tapered finger following a quadratic curve, rounded at the tip.
QPainterPath fingerPath(const FingerShape& f, QPointF ctrl)
{
    // Samples the curve at 25 points and offsets each one to both sides by the local half width.
    // The two sides are kept apart so that the outline can go up one and come back down the other.
    constexpr int n = 24;
    std::vector<QPointF> left, right;
    QPointF lastDir;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF pt = bezier(f.base, ctrl, f.tip, t);
        // Direction from a small difference around t. Clamping to 0..1 makes it one-sided at the
        // ends, so the last value, kept in lastDir, is the true heading at the tip and lines the
        // cap up with the sides.
        const QPointF tangent = normalized(bezier(f.base, ctrl, f.tip, std::min(1.0, t + 0.01))
            - bezier(f.base, ctrl, f.tip, std::max(0.0, t - 0.01)));
        const double w = fingerHalfWidth(f, t);
        left.push_back(pt + perp(tangent) * w);
        right.push_back(pt - perp(tangent) * w);
        lastDir = tangent;
    }
    // Starts on the right at the base, crosses to the left side and follows it to the tip. Keeping
    // this order stops the outline from crossing itself.
    QPainterPath path(right.front());
    path.lineTo(left.front());
    for (int i = 1; i <= n; ++i)
        path.lineTo(left[size_t(i)]);
    // fingertip: a half ellipse, slightly longer than wide
    const double r = fingerHalfWidth(f, 1.0);
    const QPointF nrm = perp(lastDir);
    // Sweeps from the left side over the tip to the right side. Steps 0 and 16 are left out
    // because they coincide with the last left and right points. At k = 8 the cap reaches 1.1 r
    // beyond the tip.
    for (int k = 1; k < 16; ++k) {
        const double a = kPi * k / 16;
        path.lineTo(f.tip + nrm * (r * std::cos(a)) + lastDir * (r * 1.1 * std::sin(a)));
    }
    for (int i = n; i >= 0; --i)
        path.lineTo(right[size_t(i)]);
    path.closeSubpath();
    return path;
}

// Paints one digit in layers: the shaded outline, then joint shading, creases and streak clipped
// to that outline, then the nail. It changes the pen and brush of the painter, so callers set
// their own afterwards.
void drawFinger(QPainter& p, const FingerShape& f, const TypingStyle& s, bool isThumb)
{
    const QPointF axis = f.tip - f.base;
    const double len = length(axis);
    const QPointF dir = normalized(axis);
    const QPointF side = perp(dir);
    // The control point sits beside the middle of the finger, offset by bend times the base width.
    // The curve bows by half of that: bend 0.18 on a width of 20 puts the control point 3.6 away
    // and the curve 1.8.
    const QPointF ctrl = lerp(f.base, f.tip, 0.5) + side * (f.bend * f.baseWidth);
    const QPainterPath outline = fingerPath(f, ctrl);
    auto at = [&](double t) { return bezier(f.base, ctrl, f.tip, t); };

    // Rounded cross-section: dark at both flanks, lit from the lamp's side.
    const QPointF mid = at(0.4);
    const double hw = f.baseWidth * 0.55;
    // Picks whichever side of the finger points to the lamp's half of the picture; only the
    // horizontal position counts. With lamp x = 0.05 and side.x = 0.9 the test fails, so -side,
    // pointing left, is the lit one.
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
    // Keeps the shading, creases and streak inside the finger. The matching restore drops the clip
    // before the nail is drawn in its own rotated coordinates.
    p.setClipPath(outline);
    const QRectF box = outline.boundingRect().adjusted(-2, -2, 2, 2);
    // past the middle joint the finger turns down towards the key, out of the light
    QLinearGradient along(f.base, f.tip);
    // The shade stays fully transparent up to the middle joint and then sets in quickly. A thumb
    // has its visible joint slightly further out, so its stops are later.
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
    // A thumb shows one crease and a finger two. Each is a short arc across the finger, bulging
    // towards the tip and kept to 62% of the local half width so it stops short of the outline.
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
    // QPainter::rotate takes degrees, so the radians from atan2 are converted. After the rotation
    // x runs towards the fingertip and y across the nail.
    const double angle = std::atan2(dir.y(), dir.x()) * 180 / kPi;
    p.save();
    p.translate(nc);
    p.rotate(angle);
    // Half length of the nail, tied to the finger length but capped by the tip width so that a
    // long finger does not get a claw.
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
void drawHand(QPainter& p, const TypingStyle& s, const std::array<QPointF, 4>& tips,
    QPointF thumbTip, QPointF elbow, int side)
{
    // Everything is measured along two directions derived from the input: dir from the fingertips
    // towards the elbow, and lat from the little finger to the index finger. The tips must come in
    // the order index, middle, ring, little.
    QPointF tipMean(0, 0);
    for (const QPointF& t : tips)
        tipMean += t / 4;
    const QPointF dir = normalized(elbow - tipMean); // along the hand, towards the wrist
    // Four fingertips span three gaps. This average gap sets nearly all widths of the hand, so the
    // index and little fingertips must not coincide or the hand collapses.
    const double spacing = length(tips[0] - tips[3]) / 3;
    const QPointF lat = normalized(tips[0] - tips[3]); // little finger -> index finger
    const double L = s.fingerLength;

    const std::array<double, 4> lenFactor{1.0, 1.03, 0.98, 0.8};
    const std::array<double, 4> widthFactor{1.0, 1.02, 0.95, 0.84};
    std::array<QPointF, 4> knuckles;
    std::array<FingerShape, 4> fingers;
    // The length factor and the slope together put the knuckles 1.00, 1.08, 1.08 and 0.95 finger
    // lengths behind their tips, from index to little finger. The 0.1 term pushes outer knuckles
    // away from the middle of the hand.
    for (size_t i = 0; i < 4; ++i) {
        // the knuckle row spreads a little wider than the fingertips and slopes down
        // towards the little finger
        knuckles[i] = tips[i] + dir * (L * lenFactor[i]) + (tips[i] - tipMean) * 0.1
            + dir * (L * 0.05 * double(i));
        FingerShape f;
        f.base = knuckles[i];
        f.tip = tips[i];
        f.baseWidth = spacing * 1.02 * widthFactor[i];
        f.tipWidth = f.baseWidth * 0.7;
        // Runs from -0.1 for the index finger to +0.1 for the little finger, so the outer fingers
        // bow in opposite directions. Multiplying by side mirrors this for the other hand.
        f.bend = 0.1 * side * (double(i) - 1.5) / 1.5;
        fingers[i] = f;
    }
    const QPointF kMid = (knuckles[1] + knuckles[2]) / 2;
    const double handLen = L * 1.1;
    // The wrist lies 1.1 finger lengths behind the knuckles and a little towards the little
    // finger, which leaves more palm on the thumb side.
    const QPointF wrist = kMid + dir * handLen - lat * (spacing * 0.2);
    const double wristHalf = spacing * 1.2;
    const double w0 = fingers[0].baseWidth, w3 = fingers[3].baseWidth;

    // forearm, then a sleeve over it
    {
        // The forearm is painted first so that the hand and the sleeve cover its ends. It reaches
        // 1.6 hand lengths past the wrist, while the cuff added later extends to about 2.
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
    // The thumb leaves the hand 72% of the way from the index knuckle to the wrist. It is drawn
    // before the fingers and the back of the hand, which then hide its root.
    thumb.base = lerp(knuckles[0], wrist, 0.72) + lat * (w0 * 0.15);
    thumb.tip = thumbTip;
    thumb.baseWidth = spacing * 1.5;
    thumb.tipWidth = spacing * 0.88;
    thumb.bend = 0.18 * side;
    drawFinger(p, thumb, s, true);

    // From little finger to index finger, so that each finger overlaps its outer neighbour.
    for (int i = 3; i >= 0; --i)
        drawFinger(p, fingers[size_t(i)], s, false);
    // shade where neighbouring fingers press together
    for (size_t i = 0; i + 1 < 4; ++i) {
        const QPointF a = (knuckles[i] + knuckles[i + 1]) / 2;
        // The shade line covers only the first 35% of the way from between two knuckles to between
        // the two fingertips, where the fingers are closest.
        const QPointF b = lerp(a, (tips[i] + tips[i + 1]) / 2, 0.35);
        QPen gap(
            withAlpha(s.skinDark.darker(150), 110), spacing * 0.1, Qt::SolidLine, Qt::RoundCap);
        p.setPen(gap);
        p.drawLine(a, b);
    }

    // outline: the knuckle row, then both edges tapering to the wrist
    auto outerEdge = [&](double t) {
        // The straight line from knuckle to wrist bulges by a sine that is zero at t = 0 and t =
        // 1, so the edge still meets both corners and swells most halfway.
        return lerp(knuckles[3] - lat * (w3 * 0.5), wrist - lat * wristHalf, t)
            - lat * (spacing * 0.18 * std::sin(kPi * t));
    };
    auto innerEdge = [&](double t) {
        return lerp(knuckles[0] + lat * (w0 * 0.5), wrist + lat * wristHalf, t)
            + lat * (spacing * 0.22 * std::sin(kPi * t));
    };
    // The points go once round the hand: index to little knuckle, down the outer edge, past the
    // wrist and up the inner edge. New points must be inserted in that order or the outline
    // crosses itself. Knuckles are pushed towards the fingertips and the points between them
    // mostly back towards the wrist, which gives the scalloped row.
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
    // The brightest spot lies 30% of the way to the wrist, shifted towards the lamp side chosen in
    // the same way as in drawFinger.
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
    // The gradient ends at the dome and stays transparent beyond it, so only the half facing away
    // from the lamp darkens.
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
        // The lower ends are spread over about one finger gap: +0.5, +0.17, -0.16 and -0.49 for
        // index to little finger. The lines run from 4% to 50% of the way, so they fade out of the
        // picture before meeting at the wrist.
        const QPointF w = wrist + lat * (spacing * (0.5 - 0.33 * double(i)));
        QPen light(
            withAlpha(s.skinLight.lighter(106), 45), spacing * 0.18, Qt::SolidLine, Qt::RoundCap);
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
    // The cuff starts 0.42 hand lengths past the wrist, while the back of the hand ends at 0.2, so
    // a strip of forearm skin stays visible between them. It is wider than the forearm, whose half
    // width is at most 1.35 times that of the wrist.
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
    // The same shape moved towards the fingers and painted before the cuff, so only a narrow dark
    // band shows in front of the hem.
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
    // The range goes past 14 because the sleeve widens to 1.2 times the cuff: k = 16 lies at 1.14
    // cuff half widths. Each rib leans outwards by another 8% of its offset, and the clip trims
    // what sticks out.
    for (int k = -16; k <= 16; ++k) { // knitted ribbing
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

} // namespace

// Renders one style to an image of s.size. The style needs at least one bokeh colour, deck corners
// in the order far left, far right, near right, near left, and key names that occur in laptopKeys.
QImage renderTypingScene(const TypingStyle& s)
{
    // Painters are scaled by ss, so shapes are given in output pixels. Blur radii, image offsets
    // and direct pixel access work on the big image and have to be multiplied by ss by hand.
    constexpr int ss = 2; // supersampling
    const QSize big = s.size * ss;
    const double W = s.size.width(), H = s.size.height();
    // One generator feeds the lights, the desk grain, the text lines on the screen and the brushed
    // finish in turn. An extra draw early on changes everything random that follows.
    Rng rng(s.seed);

    const std::vector<Key> keys = laptopKeys();
    QTransform deckXf;
    // Maps deck millimetres to picture coordinates with perspective. The corner order of both
    // polygons must match, otherwise the deck is twisted or mirrored.
    QTransform::quadToQuad(
        QPolygonF{QPointF(0, 0), QPointF(kDeckW, 0), QPointF(kDeckW, kDeckD), QPointF(0, kDeckD)},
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
        // The desk's back edge tilts the same way as the hinge but less. With hinge ends at y = 64
        // and 92 and horizonAbove 12 the horizon is 52, and the edge runs from 43.6 on the left to
        // 60.4 on the right.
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
            // Streaks converge towards the middle with distance: for W = 400 a streak ending at x
            // = 0 near the camera starts at 200 - 200 x 0.35 = 130 on the horizon.
            p.drawLine(QPointF(W / 2 + (x - W / 2) * 0.35, horizon), QPointF(x, H + 10));
        }
    }
    // Blurred before the laptop is painted, so the laptop keeps its edges. The block above has
    // already ended the painter on this image.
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
            // The shadow layer is already in big pixels, so the scale is dropped while drawing it,
            // or it would be enlarged twice. Setting the scale again afterwards is needed by all
            // the drawing that follows.
            p.resetTransform();
            p.drawImage(0, 0, sh);
            p.scale(ss, ss);
        }

        // display lid standing up behind the keyboard
        const double lean = s.lidLean * (hingeR.x() - hingeL.x());
        // The lid rises from the hinge and narrows by lean at each side. The right corner is
        // corrected so that the top edge keeps 80% of the hinge's slope: 18 pixels of slope at the
        // hinge become 14.4 at the top.
        const QPointF topL = hingeL + QPointF(lean, -s.lidRise);
        const QPointF topR = hingeR + QPointF(-lean, -s.lidRise - (hingeR.y() - hingeL.y()) * 0.2);
        QTransform lidXf;
        QTransform::quadToQuad(
            QPolygonF{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)},
            QPolygonF{topL, topR, hingeR, hingeL}, lidXf);
        p.save();
        // From here the lid is a unit square with (0, 0) at its top left and y = 1 at the hinge.
        // Passing true combines this with the current scale instead of replacing it.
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
        // The window reaches down to 0.95, past the display's end at 0.915. The lower bezel is
        // painted later and covers the overlap, so that order matters.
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
        // Drawn before the top surface, which hides all but the lowest 3.5 pixels.
        p.drawPolygon(deckPoly.translated(0, 3.5));

        p.save();
        // Millimetres on the deck from here until the matching restore, so the keys and touchpad
        // need no perspective of their own.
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
        // The well surrounds the keys by 3 mm and ends about 126 mm from the hinge; the touchpad
        // then takes roughly 140 to 214 mm of the 235 mm deck.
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
        // Legends are collected while the keys are painted and drawn later in one go, because a
        // backlit keyboard sends them to a separate layer. The space bar is left out: its label
        // exists only for lookup.
        std::vector<std::pair<QRectF, QString>> legends;
        for (const Key& k : keys) {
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
        auto drawLegends = [&](QPainter& lp, QColor col) {
            lp.setPen(col);
            for (const auto& [r, label] : legends) {
                // Names such as "esc" or "fn" go small into the lower left corner, "F1" to "F12"
                // small into the centre, and single characters large into the centre. The length
                // test keeps the letter "F" from counting as a function key, and "fn" is a word
                // because the check is case-sensitive.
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
                for (const Key& k : keys)
                    gp.drawRoundedRect(k.rect.adjusted(-0.3, -0.3, 0.3, 0.3), rad, rad);
            }
            // Leaves deck coordinates so that the glow layer can be added in big pixels. The save
            // and transform at the end of this branch set the deck coordinates up again, because
            // the restore after the if expects one saved state on either path.
            p.restore();
            p.save();
            p.resetTransform();
            // Plus adds the colours, so the blurred copy and the sharp one on top of it can only
            // brighten the keys.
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
        // Screen blending only lightens, so the spill cannot wash dark keys with a flat film of
        // colour as normal painting would. The clip keeps it off the desk and the lid.
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.fillRect(QRectF(0, 0, W, H), spill);
        p.restore();
    }

    // --- depth of field: sharp at the home row, soft towards the screen ---------
    const QPointF homeRow = deckXf.map(findKey(keys, QStringLiteral("G")).rect.center());
    {
        // Both blurred copies must be taken before the loop, which overwrites scene row by row.
        const QImage mid = blurred(scene, 2 * ss);
        const QImage far = blurred(scene, 5 * ss);
        const double sharpFrom = (homeRow.y() - 0.08 * H) * ss;
        const double farAt = std::min(hingeL.y(), hingeR.y()) * ss;
        for (int y = 0; y < big.height(); ++y) {
            // t is 0 from the sharp line downwards, 1 at the hinge and at most 1.2 above it. The
            // lower bound of 1 on the divisor avoids dividing by zero or a negative number when
            // the hinge is not above the sharp line.
            double t = std::clamp((sharpFrom - y) / std::max(1.0, sharpFrom - farAt), 0.0, 1.2);
            auto* dst = reinterpret_cast<QRgb*>(scene.scanLine(y));
            const auto* a = reinterpret_cast<const QRgb*>(mid.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(far.constScanLine(y));
            for (int x = 0; x < big.width(); ++x) {
                QRgb from = dst[x], to = a[x];
                double k = t;
                // Blends in two stages: sharp to mid up to t = 0.6, then mid to far. With the
                // sharp line at row 400 and the hinge at 200, row 280 has t = 0.6 and is fully
                // mid, row 200 is two thirds of the way to far, and row 160 is fully far.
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
        // The display ends 8.5% of the lid height above the hinge, so 0.09 of lidRise puts the
        // glowing line right at its lower edge.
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
    auto tipOn = [&](const char* label) {
        const QRectF r = findKey(keys, QString::fromUtf8(label)).rect;
        // Aims slightly below the key's centre, towards the user, and maps through the deck
        // transform so the fingertip lands on the drawn key.
        return deckXf.map(QPointF(r.center().x(), r.center().y() + 0.12 * kUnit));
    };
    const QRectF space = findKey(keys, QStringLiteral("space")).rect;
    // The hands get a transparent layer of their own, since the shadows and the rim light below
    // are made from their silhouette. Painting them after the depth blur keeps them sharp.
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
        // The thumbs land 0.9 units inwards from F and J, at 6.15 and 7.35 units from the left
        // edge of the keyboard. Both lie on the space bar, which spans 4.5 to 9.5.
        drawHand(p, s, lt,
            deckXf.map(QPointF(leftIndex.center().x() + 0.9 * kUnit, space.center().y())),
            s.wristLeft, -1);
        drawHand(p, s, rt,
            deckXf.map(QPointF(rightIndex.center().x() - 0.9 * kUnit, space.center().y())),
            s.wristRight, 1);
    }
    {
        QPainter p(&scene);
        // A wide soft shadow and a tight one close to the skin, both under the hands. Offsets are
        // in output pixels, so they are multiplied by ss.
        p.drawImage(0, 0, shadowOf(hands, QColor(0, 0, 0, 120), s.shadowOffset * ss, 6 * ss));
        p.drawImage(0, 0, shadowOf(hands, QColor(0, 0, 0, 90), QPointF(1, 2) * ss, 2 * ss));
        p.drawImage(0, 0, blurred(hands, 1));
        // cool rim light from the screen on the far edges of the fingers
        QImage rim = newLayer(big);
        {
            QPainter rp(&rim);
            rp.drawImage(0, 0, hands);
            rp.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            // Erasing the hands with a copy moved 2 output pixels down leaves a thin strip along
            // the upper edges, which face the screen. SourceIn then replaces its colour and keeps
            // its shape.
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
        // The lamp position is a fraction of the picture size, with (0, 0) at the top left. Its
        // glow fades out at 0.9 of the longer side, 360 pixels for a 400 x 310 picture.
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
    // Grain goes on after the reduction, because averaging pixels would smooth it away. Its seed
    // is derived from the style's seed, so it changes along with the scene.
    addGrain(out, 5, s.seed * 7919 + 13);
    return out;
}

// Bright room with a silver laptop and the lamp at the upper left. Fields not set here keep the
// defaults of TypingStyle.
TypingStyle splashStyle()
{
    TypingStyle s;
    s.size = QSize(400, 310);
    // The near corners lie outside the 400 x 310 picture on purpose of the framing: the deck is
    // cropped at the sides and bottom, and only the hinge end is seen whole.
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
    // Both wrist points, used as the elbow direction in drawHand, lie below the picture's bottom
    // at 310, so the forearms leave through the lower edge.
    s.wristLeft = QPointF(60, 470);
    s.wristRight = QPointF(350, 460);
    s.fingerLength = 58;
    // Listed from index to little finger, for both hands. The names must match the labels in
    // laptopKeys exactly.
    s.leftKeys = {"F", "E", "S", "A"};
    s.rightKeys = {"J", "K", "O", ";"};
    // Points right and down, away from the lamp at the left. Nothing derives it from the lamp
    // position, so the two must be changed together.
    s.shadowOffset = QPointF(6, 9);
    s.seed = 400310;
    return s;
}

// Dark room with a backlit keyboard and a bluish lamp at the right; the deck slopes the other way
// from the one in splashStyle.
TypingStyle authorStyle()
{
    TypingStyle s;
    s.size = QSize(392, 302);
    s.deck = {QPointF(36, 64), QPointF(322, 92), QPointF(500, 368), QPointF(-90, 318)};
    s.lidRise = 150;
    // Narrows the lid by 4% of the hinge width at each side: the hinge spans 322 - 36 = 286
    // pixels, so each top corner moves in by about 11.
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
    // Switches the key legends to the backlight colour with a glow around them; the legend colour
    // applies only when this is off.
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
    // The horizontal part is negative because this lamp stands on the right.
    s.shadowOffset = QPointF(-6, 8);
    s.seed = 392302;
    return s;
}

} // namespace assetgen
