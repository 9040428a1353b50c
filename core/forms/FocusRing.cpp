/*
 * Keeps the keyboard's place among a form's painted controls: it works out which of them can be
 * stopped at, moves a current one along them, frames it and runs its click handler on Enter or
 * Space. The list of stops is computed afresh from the form's controls each time, so showing,
 * hiding or wiring a control needs no bookkeeping here, and the stored control counts only while
 * it is in that list. Moves go through setCurrent, which leads to repainting, scrolling and the
 * screen reader's notice. Canvas passes in its keys, Tab steps and focus changes; Escape pressed
 * in another widget inside the canvas comes through an event filter on the window.
 */
#include "core/forms/FocusRing.h"

#include "core/desktop/Application.h"
#include "core/forms/Accessibility.h"
#include "core/forms/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {
bool isLabel(const Control& c)
{
    return dynamic_cast<const Label*>(&c) != nullptr;
}

// A hidden clickable caption lying exactly on a visible one with the same text: the
// clickable half of a hover pair.
bool standsIn(const Form& form, const Control& c)
{
    const auto* label = dynamic_cast<const Label*>(&c);
    if (!label || c.isVisible())
        return false;
    for (const auto& other : form.controls()) {
        const auto* twin = dynamic_cast<const Label*>(other.get());
        // The twin has to be visible: two hidden labels on one spot do not make each other a stop.
        if (twin && twin != label && twin->isVisible() && twin->bounds() == label->bounds()
            && twin->caption() == label->caption())
            return true;
    }
    return false;
}
} // namespace

namespace {
class EscapeWatch final : public QObject {
public:
    explicit EscapeWatch(FocusRing& ring, Form& form)
        : m_ring(ring)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier)
            return false;
        QWidget* canvas = m_form.clientWidget();
        QWidget* focus = QApplication::focusWidget();
        // The canvas handles its own keys; a field of ours (the find bar's) keeps its Escape.
        if (!focus || focus == canvas || !canvas->isAncestorOf(focus)
            || qobject_cast<QLineEdit*>(focus))
            return false;
        // True consumes the key before the focused widget gets it; false, when no stop is a cancel
        // control, lets it through.
        return m_ring.cancel();
    }

private:
    FocusRing& m_ring;
    Form& m_form;
};
} // namespace

FocusRing::FocusRing(Form& form)
    : m_form(form)
    , m_escapeWatch(std::make_unique<EscapeWatch>(*this, form))
{
}

void FocusRing::watchWindow(QWindow* window)
{
    if (window)
        window->installEventFilter(m_escapeWatch.get()); // Qt keeps one entry per filter
}

// Labels come first, then the rest, each group in list order: clickable picture A, label B,
// picture C, label D give B, D, A, C.
std::vector<Control*> FocusRing::stops() const
{
    std::vector<Control*> captions, pictures;
    for (const auto& c : m_form.controls()) {
        if (c->isWindowed() || !c->onClick)
            continue;
        if (!c->isVisible() && !standsIn(m_form, *c))
            continue;
        (isLabel(*c) ? captions : pictures).push_back(c.get());
    }
    captions.insert(captions.end(), pictures.begin(), pictures.end());
    return captions;
}

bool FocusRing::isStop(const Control& c) const
{
    const auto s = stops();
    return std::find(s.begin(), s.end(), &c) != s.end();
}

// Pictures count too: the answer is false only when there are no stops or each one is a cancel
// control, and Canvas then hands the keyboard on when its window is activated.
bool FocusRing::hasCaptions() const
{
    for (const Control* c : stops())
        if (!c->isCancel())
            return true;
    return false;
}

Control* FocusRing::current() const
{
    // A control that has since been hidden (or whose twin has) is no longer focused.
    return m_current && isStop(*m_current) ? m_current : nullptr;
}

void FocusRing::setCurrent(Control* c)
{
    // Compared with the stored pointer, not current(), so that a control hidden in the meantime
    // can still be cleared.
    if (c == m_current)
        return;
    Control* before = m_current;
    m_current = c;
    changed(before);
}

void FocusRing::enter(bool forward)
{
    const auto s = stops();
    setCurrent(s.empty() ? nullptr : forward ? s.front() : s.back());
}

bool FocusRing::step(bool forward)
{
    const auto s = stops();
    auto it = std::find(s.begin(), s.end(), current());
    // No current control, or one that is no longer a stop: Tab starts at the first stop, Shift+Tab
    // at the last.
    if (it == s.end()) {
        enter(forward);
        return !s.empty();
    }
    // Past either end the frame is dropped and false tells Canvas to try the form's other widgets.
    // With stops B and D and D current, a forward step ends here and a backward one goes to B.
    if (forward ? it + 1 == s.end() : it == s.begin()) {
        setCurrent(nullptr);
        return false;
    }
    setCurrent(forward ? *(it + 1) : *(it - 1));
    return true;
}

bool FocusRing::activate()
{
    Control* c = current();
    if (!c)
        return false;
    Application::instance().run(c->onClick);
    return true;
}

Control* FocusRing::cancelControl() const
{
    for (Control* c : stops())
        if (c->isCancel())
            return c;
    return nullptr;
}

bool FocusRing::cancel()
{
    Control* c = cancelControl();
    if (!c)
        return false;
    Application::instance().run(c->onClick);
    return true;
}

Control* FocusRing::plateOf(const Control& c) const
{
    if (!isLabel(c))
        return nullptr;
    const auto& all = m_form.controls();
    auto self = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == &c; });
    const QPoint centre = c.bounds().center();
    // Walks back from the label through what is painted before it, nearest first. Pictures aligned
    // to the client area are passed over, or the frame would surround the whole backdrop.
    for (auto it = std::make_reverse_iterator(self); it != all.rend(); ++it) {
        const Control& under = **it;
        if (dynamic_cast<const Picture*>(&under) && under.isVisible()
            && under.align() != Align::Client && under.bounds().contains(centre))
            return it->get();
    }
    return nullptr;
}

QRect FocusRing::frameRect(const Control& c) const
{
    if (const Control* plate = plateOf(c))
        return plate->bounds();
    if (isLabel(c))
        return c.paintedRect().adjusted(-4, -2, 4, 2);
    return c.bounds();
}

bool FocusRing::frameShown() const
{
    return current() && m_form.clientWidget()->hasFocus();
}

void FocusRing::paint(QPainter& p) const
{
    if (!frameShown())
        return;
    const QRect r = frameRect(*current());
    // A yellow band inside a dark line: it shows on the blue plates and on light pictures.
    const int band = qMax(2, r.height() / 16);
    const QColor dark(0, 0, 64), yellow(255, 255, 0);
    auto ring = [&](const QRect& box, int width, const QColor& colour) {
        p.fillRect(box.left(), box.top(), box.width(), width, colour);
        p.fillRect(box.left(), box.bottom() - width + 1, box.width(), width, colour);
        p.fillRect(box.left(), box.top(), width, box.height(), colour);
        p.fillRect(box.right() - width + 1, box.top(), width, box.height(), colour);
    };
    p.setClipping(false);
    ring(r.adjusted(1, 1, -1, -1), 1, dark);
    ring(r.adjusted(2, 2, -2, -2), band, yellow);
    ring(r.adjusted(2 + band, 2 + band, -2 - band, -2 - band), 1, dark);
}

// Asks for a repaint even without keyboard focus, since losing it is when the frame has to be
// erased.
void FocusRing::refresh() const
{
    if (Control* c = current())
        m_form.clientWidget()->update(frameRect(*c));
}

void FocusRing::changed(Control* before)
{
    QWidget* canvas = m_form.clientWidget();
    // The old control may be hidden by now but must still exist, as its frame is measured here.
    if (before)
        canvas->update(frameRect(*before));
    if (Control* c = current()) {
        const QRect r = frameRect(*c);
        canvas->update(r);
        // On a scrolling form the focused control comes into view.
        if (QWidget* viewport = canvas->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(viewport->parentWidget()))
                scroll->ensureVisible(
                    r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
    }
    accessibility::focusMoved(m_form, current());
}

void FocusRing::addKeyHook(QObject* guard, KeyHook hook)
{
    m_hooks.emplace_back(guard, std::move(hook));
}

bool FocusRing::keyPress(QKeyEvent& e)
{
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Hooks go before the ring's own keys, in the order they were added; the first to return true
    // takes the key.
    for (auto& [guard, hook] : m_hooks)
        if (guard && hook(e))
            return true;
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return activate();
    case Qt::Key_Escape:
        return cancel();
    default:
        return false;
    }
}

} // namespace platform
