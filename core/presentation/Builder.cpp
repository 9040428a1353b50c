/*
 * Turns plain screen descriptions into live forms and controls. The window attributes go first,
 * because controls without a font of their own take the form's screen font; the controls follow
 * one at a time, and load-time scaling comes last, over the finished set. A failure surfaces as an
 * exception from the control being made, which leaves the form partly built.
 */
#include "core/presentation/Builder.h"

#include "core/desktop/Error.h"
#include "core/forms/Panel.h"
#include "core/forms/ProgressBar.h"
#include "core/forms/Timer.h"
#include "core/forms/WindowedKinds.h"
#include "core/presentation/ScreenScaling.h"

namespace presentation {

QString text(std::string_view utf8)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

platform::Font toFont(const FontDescription& f)
{
    // Filled by position, so the order here must follow the fields of platform::Font.
    return platform::Font{text(f.face), f.height, f.color, f.styles, f.charset};
}

void applyWindow(platform::Form& form, const WindowAttributes& w)
{
    form.setObjectName(text(w.name));
    form.setCaption(text(w.caption));
    form.setBorderStyle(w.borderStyle, w.minimizeBox);
    form.setFormAlign(w.align);
    form.setColor(w.color);
    form.setScreenFont(toFont(w.font));
    if (w.autoScroll)
        form.setAutoScroll(true);
    // The same size field means the whole frame or just the client area, depending on outerSize.
    if (w.outerSize)
        form.setOuterSize(QSize(w.size.width, w.size.height));
    else
        form.setClientSize(QSize(w.size.width, w.size.height));
    form.setDesignedPosition(QPoint(w.position.x, w.position.y));
}

namespace {
QRect toRect(const Bounds& b)
{
    return QRect(b.left, b.top, b.width, b.height);
}

void bindEvents(platform::Control& c, const BoundControl& s)
{
    c.onClick = s.onClick;
    c.onDblClick = s.onDblClick;
    c.onMouseMove = s.onMouseMove;
    // An empty hint or context is not written, so whatever the control already has stays.
    if (!s.hint.empty())
        c.setHint(text(s.hint));
    if (!s.context.empty())
        c.setSpokenContext(text(s.context));
}
} // namespace

// Each case makes its control and sets what is particular to its kind, then leaves the shared
// settings to the code after the switch. Those go through made, so a new case must either set it
// or return, as the timer does.
void buildControl(platform::Form& form, const BoundControl& s)
{
    const QString name = text(s.name);
    platform::Control* made = nullptr;
    switch (s.kind) {
    case ControlKind::Picture: {
        auto& p = form.add<platform::Picture>(name);
        p.setBounds(toRect(s.bounds));
        p.setStretch(s.flags & Stretch);
        // Throws BuildError when the image cannot be loaded, which ends the build at this control.
        p.setImage(picture(s.picture));
        p.setAutoSize(s.flags & AutoSize);
        if (s.flags & SpanWidth)
            p.setGrowth(platform::Control::Growth::Width);
        p.setAccessibleName(text(spokenName(s.picture)));
        made = &p;
        break;
    }
    case ControlKind::Label: {
        auto& l = form.add<platform::Label>(name);
        l.setBounds(toRect(s.bounds));
        l.setTransparent(s.flags & Transparent);
        l.setWordWrap(s.flags & WordWrap);
        // Falls back to the font that applyWindow() gave the form, so the window must be set up
        // before its labels.
        l.setFont(s.font ? toFont(*s.font) : form.screenFont());
        l.setCaption(text(s.caption));
        made = &l;
        break;
    }
    case ControlKind::BrowserView: {
        auto& b = platform::makeWindowed(form, platform::WindowedKind::BrowserView, name, {});
        // The page takes the whole client area right and below its place, and reflows to
        // it; its own scroll bar reaches its last line.
        b.setGrowth(platform::Control::Growth::WidthAndHeight);
        b.setBounds(toRect(s.bounds));
        made = &b;
        break;
    }
    case ControlKind::Panel: {
        auto& p = form.add<platform::Panel>(name);
        // A clip is shown whole.
        p.setCutToClient(true);
        p.setBounds(toRect(s.bounds));
        p.setColor(s.color);
        p.setFont(s.font ? toFont(*s.font) : form.screenFont());
        p.setCaption(text(s.caption));
        made = &p;
        break;
    }
    case ControlKind::MediaButtons: {
        // Throws BuildError unless a maker for this kind has been registered beforehand.
        auto& m = platform::makeWindowed(
            form, platform::WindowedKind::MediaPlayer, name, {.mediaButtons = s.mediaButtons});
        m.setBounds(toRect(s.bounds));
        made = &m;
        break;
    }
    case ControlKind::ProgressBar: {
        auto& b = form.add<platform::ProgressBar>(name);
        b.setBounds(toRect(s.bounds));
        made = &b;
        break;
    }
    case ControlKind::Timer: {
        // The form is the timer's QObject parent and deletes it, even when the throw below cuts
        // the build short.
        auto* t = new platform::Timer(&form, name);
        t->setInterval(s.interval);
        // The handler is in place before the timer starts, so no tick can find it empty.
        t->onTimer = s.onTimer;
        if (!t->setEnabled(true))
            throw platform::BuildError(
                QStringLiteral("Error reading %1.OnTimer: Not enough timers available").arg(name));
        // A timer is not a Control: made is still null here, and alignment, visibility and mouse
        // events do not apply.
        return;
    }
    }
    made->setAlign(s.align);
    if (s.flags & Hidden)
        made->setVisible(false);
    made->setCancel(s.flags & Cancel);
    bindEvents(*made, s);
}

void finishBuild(platform::Form& form)
{
    applyLoadTimeScaling(form);
}

} // namespace presentation
