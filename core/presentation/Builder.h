#pragma once

#include "core/presentation/ScreenDescription.h"

#include "core/forms/Form.h"

#include <QString>

namespace presentation {

// What the builder needs of one control, with its handlers already bound to the screen.
// This and WindowAttributes are filled by field name in build() below, never by position: a field
// left out there draws a warning, two out of order stop the build.
struct BoundControl {
    std::string_view name;
    ControlKind kind;
    Bounds bounds;
    Align align;
    std::string_view caption;
    const FontDescription* font;
    PictureAsset picture;
    unsigned flags;
    std::string_view hint;
    std::string_view context;
    int interval;
    ColorName color;
    unsigned mediaButtons;
    platform::Handler onClick, onDblClick, onMouseMove, onTimer;
};

struct WindowAttributes {
    std::string_view name;
    std::string_view caption;
    BorderStyle borderStyle;
    bool minimizeBox;
    Point position;
    Size size;
    bool outerSize;
    Align align;
    ColorName color;
    FontDescription font;
    bool autoScroll;
};

QString text(std::string_view utf8);
platform::Font toFont(const FontDescription& f);

void applyWindow(platform::Form& form, const WindowAttributes& w);
// One switch over the control kinds; each control is named after its description.
void buildControl(platform::Form& form, const BoundControl& c);
// After every control exists: the load-time resolution scaling.
void finishBuild(platform::Form& form);

template <class Screen> platform::Handler bind(Screen& s, Handler<Screen> h)
{
    if (!h)
        return {};
    return [&s, h] { (s.*h)(); };
}

// The stages of build() below: the window and its menu, then the controls in list order
// (painting order), a range at a time, then the load-time scaling.
template <class Screen> void buildWindow(Screen& s, const ScreenDescription<Screen>& d)
{
    applyWindow(s,
        WindowAttributes{.name = d.name,
            .caption = d.caption,
            .borderStyle = d.borderStyle,
            .minimizeBox = d.minimizeBox,
            .position = d.position,
            .size = d.size,
            .outerSize = d.outerSize,
            .align = d.align,
            .color = d.color,
            .font = d.font,
            .autoScroll = d.autoScroll});
    for (const auto& m : d.menu)
        s.addMenuItem(text(m.name), text(m.caption), bind(s, m.onClick));
}

template <class Screen>
void buildControls(Screen& s, const ScreenDescription<Screen>& d, std::size_t from, std::size_t to)
{
    for (const auto& c : d.controls.subspan(from, to - from))
        buildControl(s,
            BoundControl{.name = c.name,
                .kind = c.kind,
                .bounds = c.bounds,
                .align = c.align,
                .caption = c.caption,
                .font = c.font,
                .picture = c.picture,
                .flags = c.flags,
                .hint = c.hint,
                .context = c.context,
                .interval = c.interval,
                .color = c.color,
                .mediaButtons = c.mediaButtons,
                .onClick = bind(s, c.onClick),
                .onDblClick = bind(s, c.onDblClick),
                .onMouseMove = bind(s, c.onMouseMove),
                .onTimer = bind(s, c.onTimer)});
}

// Builds a screen from its description, hidden. Throws platform::BuildError when a
// control cannot be made.
template <class Screen> void build(Screen& s, const ScreenDescription<Screen>& d)
{
    buildWindow(s, d);
    buildControls(s, d, 0, d.controls.size());
    finishBuild(s);
}

} // namespace presentation
