#pragma once

#include "core/forms/Types.h"
#include "core/math/Scaling.h"
#include "core/presentation/Pictures.h"

#include <span>
#include <string_view>

namespace presentation {

using platform::Align;
using platform::BorderStyle;
using platform::Charset;
using platform::ColorName;

enum class ControlKind { Picture, Label, BrowserView, Panel, MediaButtons, ProgressBar, Timer };

enum ControlFlag : unsigned {
    Stretch = 1,
    AutoSize = 2,
    Transparent = 4,
    WordWrap = 8,
    Hidden = 16,
    Cancel = 32, // Escape on the screen does what a click on this control does
    SpanWidth = 64, // reaches the client area's right edge, however wide the window
};

struct FontDescription {
    std::string_view face;
    int height; // character height, negated: -27 is a 27-pixel character height
    ColorName color = ColorName::WindowText;
    unsigned styles = 0; // platform::FontStyle bits
    Charset charset = Charset::Default;
};

inline constexpr FontDescription DefaultScreenFont{
    "MS Sans Serif", -11, ColorName::WindowText, 0, Charset::Default};

template <class Screen> using Handler = void (Screen::*)();

template <class Screen> struct ControlDescription {
    std::string_view name; // case kept: "Image2" and "image3" both occur
    ControlKind kind;
    Bounds bounds = {};
    Align align = Align::None;
    std::string_view caption = {}; // UTF-8
    const FontDescription* font = nullptr;
    PictureAsset picture = PictureAsset::None;
    unsigned flags = 0;
    std::string_view hint = {};
    // What a screen reader says after the caption, where the caption alone does not tell
    // two controls apart: "3D моделирование" for a work of that practicum.
    std::string_view context = {};
    Handler<Screen> onClick = nullptr;
    Handler<Screen> onDblClick = nullptr;
    Handler<Screen> onMouseMove = nullptr;
    int interval = 0; // timers
    Handler<Screen> onTimer = nullptr;
    ColorName color = ColorName::BtnFace; // panels
    unsigned mediaButtons = 0; // media buttons shown (platform::MediaButton bits); 0: all
};

template <class Screen> struct MenuItemDescription {
    std::string_view name;
    std::string_view caption;
    Handler<Screen> onClick;
};

template <class Screen> struct ScreenDescription {
    std::string_view name; // "Form17"
    std::string_view className; // "TForm17"
    std::string_view caption;
    BorderStyle borderStyle = BorderStyle::Sizeable;
    bool minimizeBox = true;
    Point position = {};
    Size size = {}; // client size, or the outer size where outerSize is set
    bool outerSize = false; // the one screen laid out by its outer size
    Align align = Align::None;
    ColorName color = ColorName::BtnFace;
    FontDescription font = DefaultScreenFont;
    bool autoScroll = false;
    std::span<const MenuItemDescription<Screen>> menu = {};
    Handler<Screen> onCreate = nullptr;
    std::span<const ControlDescription<Screen>> controls = {};
};

// The parts the screens repeat. A stretched button plate, the picture under a caption: it
// becomes the control description of whichever screen's table holds it.
struct Plate {
    std::string_view name;
    Bounds bounds;
    template <class Screen> constexpr operator ControlDescription<Screen>() const
    {
        return {.name = name,
            .kind = ControlKind::Picture,
            .bounds = bounds,
            .picture = PictureAsset::ButtonPlate,
            .flags = Stretch};
    }
};
constexpr Plate plate(std::string_view name, Bounds b)
{
    return {name, b};
}

// A caption: a transparent label in a font of its own that does what its click says;
// `flags` come on top of Transparent.
template <class Screen>
constexpr ControlDescription<Screen> caption(std::string_view name, Bounds b, std::string_view text,
    const FontDescription* font, Handler<Screen> click, unsigned flags = 0,
    Handler<Screen> move = nullptr)
{
    return {.name = name,
        .kind = ControlKind::Label,
        .bounds = b,
        .caption = text,
        .font = font,
        .flags = Transparent | flags,
        .onClick = click,
        .onMouseMove = move};
}

} // namespace presentation
