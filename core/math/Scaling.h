#pragma once

#include <optional>

namespace presentation {

// Screens are laid out in pixels at this logical resolution, for a display this wide.
inline constexpr int DesignPixelsPerInch = 96;
inline constexpr int DesignDisplayWidth = 1024;
// Height of the text "0" in the screen font at the design resolution.
inline constexpr int DesignTextHeight = 13;

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// a * b / c without overflow, rounded to the nearest integer with halves away from zero.
// Like the desktop call it stands in for, it gives -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// The percentage a scaling screen is enlarged by on a display of the given width:
// none at 1024 pixels or less, otherwise 100 + (width - 1024) * 25 / 256 rounded to
// the nearest integer, an exact half going to the even neighbour.
std::optional<int> WideScreenScale(int displayWidth);

// Screens are laid out for a display this high.
inline constexpr int DesignDisplayHeight = 768;

// The percentage by which a scaling screen is enlarged on a primary display of the given
// size, where the screen font's load-time text height is textHeight (13 at 96 pixels per
// inch). The display is first measured in design pixels; the width percentage is then
// capped by the height's, so that the 1024 x 768 layout fits a wide display instead of
// running off its bottom edge. None when that leaves 100 or less: screens never shrink.
std::optional<int> CappedWideScreenScale(int displayWidth, int displayHeight, int textHeight);

// Scales a box by m/d through its edges, so that boxes that touched still touch.
Bounds scaleBox(const Bounds& box, int m, int d);

// Scales a character height (pixels, either sign) by m/d through whole points at the
// logical resolution pixelsPerInch.
int scaleCharHeight(int height, int m, int d, int pixelsPerInch);

Size scaleSize(const Size& size, int m, int d);

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Where a window of the given outer size lands when it moves from one display onto
// another: same offset from the display's top-left corner, then pulled left and up just
// enough that its right and bottom edges stay on the target display.
Point moveOntoDisplay(
    Point windowTopLeft, Size windowSize, const Bounds& fromDisplay, const Bounds& toDisplay);

// Where a window of the given outer size lies centred on an area; a window larger than the
// area keeps its top-left corner on the area's, so that its title bar stays within reach.
Point centreOn(const Bounds& area, Size windowSize);

} // namespace presentation
