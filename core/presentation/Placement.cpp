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

void placementPass(platform::Application& app, platform::Form* aboutToShow)
{
    if (aboutToShow && !aboutToShow->isShown())
        displayStep(app, *aboutToShow);
    // Asked of the desktop (three round trips to the display server) only when a screen
    // that fills it is in sight: not for the splash card alone.
    std::optional<QRect> workArea;
    for (platform::Form* f : app.forms()) {
        const bool visible = f->isShown() || f == aboutToShow;
        if (!visible || f->isMinimizedState() || f->formAlign() != platform::Align::Client)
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
