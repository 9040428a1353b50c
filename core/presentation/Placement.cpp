#include "core/presentation/Placement.h"

#include "core/desktop/Application.h"
#include "core/desktop/Desktop.h"
#include "core/forms/Form.h"
#include "core/math/Scaling.h"

#include <QApplication>

#include <optional>

namespace presentation {

namespace {
Bounds toBounds(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

const QRect* displayOf(const QVector<QRect>& displays, const QPoint& p)
{
    for (const QRect& d : displays)
        if (d.contains(p))
            return &d;
    return nullptr;
}

void displayStep(platform::Application& app, platform::Form& showing)
{
    const auto* active = qobject_cast<platform::Form*>(QApplication::activeWindow());
    if (!active || active == &showing)
        return;
    const QVector<QRect> displays = app.desktop().displays();
    if (displays.size() < 2)
        return;
    const QRect frame = showing.frameGeometry();
    const QRect* from = displayOf(displays, frame.topLeft());
    const QRect* to = displayOf(displays, active->frameGeometry().center());
    if (!from || !to || from == to)
        return;
    const Point p = moveOntoDisplay({frame.left(), frame.top()}, {frame.width(), frame.height()},
        toBounds(*from), toBounds(*to));
    showing.move(p.x, p.y);
}
} // namespace

namespace {
// The screens that keep their own size (the splash card, the about-author and presentations
// windows) were laid out at places on a 1024 x 768 display; on any other display they open
// centred on the work area, the first time they are shown. Later they stay where the user
// drags them.
constexpr char CentredOnce[] = "textbookCentredOnce";

void centreOnFirstShow(platform::Application& app, platform::Form& showing)
{
    if (showing.formAlign() == platform::Align::Client || showing.property(CentredOnce).toBool())
        return;
    showing.setProperty(CentredOnce, true);
    const platform::Desktop& desktop = app.desktop();
    if (desktop.primaryWidth() == DesignDisplayWidth
        && desktop.primaryHeight() == DesignDisplayHeight)
        return;
    const QMargins m = showing.frameMarginsKnown();
    const QSize frame = showing.hasOuterSize()
        ? showing.outerSize()
        : QSize(showing.width() + m.left() + m.right(), showing.height() + m.top() + m.bottom());
    const Point p = centreOn(toBounds(desktop.workArea()), {frame.width(), frame.height()});
    showing.placeFrame(QRect(QPoint(p.x, p.y), frame));
}
} // namespace

void placementPass(platform::Application& app, platform::Form* aboutToShow)
{
    if (aboutToShow && !aboutToShow->isShown()) {
        centreOnFirstShow(app, *aboutToShow);
        displayStep(app, *aboutToShow);
    }
    // Asked of the desktop (three round trips to the display server) only when a screen
    // that fills it is in sight: not for the splash card alone.
    std::optional<QRect> workArea;
    for (platform::Form* f : app.forms()) {
        const bool visible = f->isShown() || f == aboutToShow;
        if (!visible || f->isMinimizedState() || f->formAlign() != platform::Align::Client)
            continue;
        // Sized or tiled by the reader, or maximised: the window manager's to place.
        if (f->userResizable() && (f->userSized() || (f->windowState() & Qt::WindowMaximized)))
            continue;
        if (!workArea)
            workArea = app.desktop().workArea();
        if (f == aboutToShow || f->frameGeometry() != *workArea)
            f->placeFrame(*workArea);
    }
}

void installPlacement(platform::Application& app)
{
    app.setPlacementPass([&app](platform::Form* aboutToShow) { placementPass(app, aboutToShow); });
}

} // namespace presentation
