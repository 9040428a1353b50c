#include "core/forms/Canvas.h"

#include "core/desktop/Application.h"
#include "core/forms/FocusRing.h"
#include "core/forms/Form.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace platform {

namespace {
constexpr int HintPause = 500;
constexpr int HintShown = 2500;
} // namespace

Canvas::Canvas(Form& form)
    : QWidget(nullptr)
    , m_form(form)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab only: a click leaves the keyboard where it was (in a page, say).
    setFocusPolicy(Qt::TabFocus);
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(HintPause);
    connect(&m_hintTimer, &QTimer::timeout, this, [this] { showHint(); });
}

void Canvas::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), resolveColor(m_form.color()));
    for (const auto& c : m_form.controls()) {
        if (c->isWindowed() || !c->isVisible() || !c->paintedRect().intersects(e->rect()))
            continue;
        p.save();
        c->paint(p);
        p.restore();
    }
    if (FocusRing* r = ring())
        r->paint(p);
}

void Canvas::keyPressEvent(QKeyEvent* e)
{
    FocusRing* r = ring();
    if (!r || !r->keyPress(*e))
        QWidget::keyPressEvent(e);
}

void Canvas::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    FocusRing* r = ring();
    if (!r)
        return;
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        r->enter(e->reason() == Qt::TabFocusReason);
    // A document viewer opens with the keyboard in its page, for reading; its back
    // button is a Tab away and Escape works anyway. The page is given the keyboard as a
    // window is, not by Tab: the engine would focus the page's first link and scroll to it,
    // past the title and away from where the reader left the page.
    if (e->reason() == Qt::ActiveWindowFocusReason && !r->hasCaptions())
        if (QWidget* page = nextFocusable())
            page->setFocus(Qt::ActiveWindowFocusReason);
    r->refresh();
}

void Canvas::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (FocusRing* r = ring())
        r->refresh();
}

bool Canvas::focusNextPrevChild(bool next)
{
    FocusRing* r = ring();
    if (!r)
        return QWidget::focusNextPrevChild(next);
    if (r->step(next))
        return true;
    const bool moved = QWidget::focusNextPrevChild(next);
    if (!moved || hasFocus())
        r->enter(next);
    return true;
}

void Canvas::mouseMoveEvent(QMouseEvent* e)
{
    Control* c = m_form.controlAt(e->position().toPoint());
    if (c != m_hovered) {
        m_hovered = c;
        QToolTip::hideText();
        m_hintTimer.stop();
    }
    if (c && !c->hint().isEmpty() && !QToolTip::isVisible())
        m_hintTimer.start();
    if (c && c->onMouseMove)
        Application::instance().run(c->onMouseMove);
    updateCursor(e->position().toPoint());
}

void Canvas::mousePressEvent(QMouseEvent* e)
{
    QToolTip::hideText();
    m_hintTimer.stop();
    // The pointer takes over: the keyboard's frame goes, as in a browser.
    if (FocusRing* r = ring())
        r->setCurrent(nullptr);
    if (e->button() == Qt::LeftButton) {
        m_pressed = m_form.controlAt(e->position().toPoint());
        // A double click whose release went to another window (it opened or closed one,
        // or a message box took the mouse) must not swallow this click's release.
        m_swallowRelease = false;
    }
}

void Canvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    Control* pressed = m_pressed;
    m_pressed = nullptr;
    if (m_swallowRelease) {
        m_swallowRelease = false;
        return;
    }
    if (pressed && pressed->isVisible() && pressed->bounds().contains(e->position().toPoint())
        && pressed->onClick)
        Application::instance().run(pressed->onClick);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_swallowRelease = true;
    Control* c = m_form.controlAt(e->position().toPoint());
    if (c && c->onDblClick)
        Application::instance().run(c->onDblClick);
}

void Canvas::leaveEvent(QEvent*)
{
    m_hovered = nullptr;
    m_hintTimer.stop();
}

bool Canvas::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip)
        return true; // hints follow our own timing
    return QWidget::event(e);
}

FocusRing* Canvas::ring() const
{
    return m_detached ? nullptr : &m_form.focusRing();
}

QWidget* Canvas::nextFocusable() const
{
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->window() == window() && w->isVisibleTo(window()) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

void Canvas::updateCursor(const QPoint& pos)
{
    Control* c = m_form.controlAt(pos);
    const bool hand = c && c->cursor() == Cursor::HandPoint;
    if (hand != (cursor().shape() == Qt::PointingHandCursor))
        setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Canvas::showHint()
{
    const QPoint pos = mapFromGlobal(QCursor::pos());
    Control* c = m_form.controlAt(pos);
    if (!c || c != m_hovered || c->hint().isEmpty())
        return;
    QToolTip::showText(mapToGlobal(pos) + QPoint(0, 20), c->hint(), this, c->bounds(), HintShown);
}

} // namespace platform
