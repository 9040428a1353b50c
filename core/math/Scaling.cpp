/*
 * Integer arithmetic that fits screens laid out for 1024 x 768 onto other displays. A percentage
 * is derived from the display size first, and an empty result means no enlargement; boxes, sizes
 * and character heights are then scaled by a ratio through MulDiv. The percentages round halves to
 * even, unlike MulDiv. No function keeps state.
 */
#include "core/math/Scaling.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace presentation {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t{a} * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t num = product < 0 ? std::uint64_t(-product) : std::uint64_t(product);
    const std::uint64_t den = c < 0 ? std::uint64_t(-std::int64_t{c}) : std::uint64_t(c);
    // Rounding is done on magnitudes and the sign put back last, so halves move away from zero: -5
    // * 1 / 2 gives 3, then -3.
    const std::uint64_t rounded = (2 * (num % den) >= den) ? num / den + 1 : num / den;
    // A negative result may be one larger in magnitude, which admits INT_MIN.
    if (rounded > std::uint64_t(INT_MAX) + (negative ? 1 : 0))
        return -1;
    return negative ? int(-std::int64_t(rounded)) : int(rounded);
}

namespace {
// 100 + num / den as a percentage, rounded to the nearest integer, halves to even.
int percentHalfEven(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den;
    const std::int64_t twiceRem = 2 * (num % den);
    // At a width of 1152 the quotient is 12 with exactly half left over; 12 is even, so the result
    // stays 112. Both callers pass a positive numerator.
    if (twiceRem > den || (twiceRem == den && q % 2 != 0))
        ++q;
    return int(100 + q);
}
} // namespace

std::optional<int> WideScreenScale(int displayWidth)
{
    if (displayWidth <= DesignDisplayWidth)
        return std::nullopt;
    return percentHalfEven(std::int64_t{displayWidth - DesignDisplayWidth} * 25, 256);
}

std::optional<int> CappedWideScreenScale(int displayWidth, int displayHeight, int textHeight)
{
    if (textHeight <= 0)
        textHeight = DesignTextHeight;
    const int w = MulDiv(displayWidth, DesignTextHeight, textHeight);
    const int h = MulDiv(displayHeight, DesignTextHeight, textHeight);
    const auto byWidth = WideScreenScale(w);
    if (!byWidth || h <= DesignDisplayHeight)
        return std::nullopt;
    const int byHeight
        = percentHalfEven(std::int64_t{h - DesignDisplayHeight} * 100, DesignDisplayHeight);
    // For 1920 x 1080 at text height 13, the width gives 188 and the height 141, so 141 is used.
    const int m = std::min(*byWidth, byHeight);
    if (m <= 100)
        return std::nullopt;
    return m;
}

Bounds scaleBox(const Bounds& box, int m, int d)
{
    const int left = MulDiv(box.left, m, d);
    const int top = MulDiv(box.top, m, d);
    // Width comes from the scaled edges: at 3/2, a box from 1 to 2 becomes 2 to 3, and its
    // neighbour starting at 2 also starts at 3.
    return {left, top, MulDiv(box.right(), m, d) - left, MulDiv(box.bottom(), m, d) - top};
}

int scaleCharHeight(int height, int m, int d, int pixelsPerInch)
{
    // Rounding to whole points shows in the result: -11 at 96 per inch is -8 points, 125% makes
    // -10, and that is -13 pixels, where direct scaling would give -14.
    const int points = MulDiv(height, 72, pixelsPerInch);
    return MulDiv(MulDiv(points, m, d), pixelsPerInch, 72);
}

Size scaleSize(const Size& size, int m, int d)
{
    return {MulDiv(size.width, m, d), MulDiv(size.height, m, d)};
}

Point moveOntoDisplay(
    Point windowTopLeft, Size windowSize, const Bounds& fromDisplay, const Bounds& toDisplay)
{
    Point p{toDisplay.left + (windowTopLeft.x - fromDisplay.left),
        toDisplay.top + (windowTopLeft.y - fromDisplay.top)};
    if (p.x + windowSize.width > toDisplay.right())
        p.x = toDisplay.right() - windowSize.width;
    if (p.y + windowSize.height > toDisplay.bottom())
        p.y = toDisplay.bottom() - windowSize.height;
    return p;
}

Point centreOn(const Bounds& area, Size windowSize)
{
    return {area.left + std::max(0, (area.width - windowSize.width) / 2),
        area.top + std::max(0, (area.height - windowSize.height) / 2)};
}

} // namespace presentation
