#include "core/desktop/TaskbarEntry.h"

#include "core/desktop/Application.h"
#include "core/desktop/X11.h"
#include "core/forms/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {
// Asks the taskbar and the pager to leave a withdrawn window out. Window managers drop the
// state when a window is withdrawn, so this is done before every map; Qt adds its own
// states to what it finds there.
void skipTaskbar(WId window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window)
        return;
    const xcb_atom_t state = x11Atom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[]
        = {x11Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), x11Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, xcb_window_t(window), state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(v, v + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    for (xcb_atom_t a : wanted)
        if (a != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), a) == atoms.end())
            atoms.push_back(a);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window), state, XCB_ATOM_ATOM, 32,
        uint32_t(atoms.size()), atoms.data());
    xcb_flush(c);
}
} // namespace

TaskbarEntry::TaskbarEntry(Application& app)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_app(app)
{
    setObjectName(QStringLiteral("TaskbarEntry"));
    setWindowTitle(app.title());
    // The icon is the program's, followed when the program sets it (after the splash card
    // is up): an icon of its own would stay the toolkit's stand-in.
    // Mapping it must not take the focus from the screen that is about to come.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(1, 1);
}

TaskbarEntry::~TaskbarEntry() = default;

void TaskbarEntry::screenAboutToShow(Form& form)
{
    if (!isVisible() || m_minimized) {
        // One pixel under the middle of the screen that comes, which covers it.
        const QRect r = form.geometry();
        move(r.center());
        setOwnerShown(true);
    }
    skipTaskbar(form.winId());
}

// Qt clears WM_TRANSIENT_FOR when it maps an ordinary window, so the owner is named right
// after: the request follows the map on the same connection and reaches the display server
// before the window manager asks for the window's properties.
void TaskbarEntry::screenShown(Form& form)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto owner = xcb_window_t(winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(form.winId()),
        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(c);
}

void TaskbarEntry::messageBoxAboutToShow(QWidget& box)
{
    if (isVisible())
        skipTaskbar(box.winId());
}

void TaskbarEntry::screenHidden()
{
    for (Form* f : m_app.forms())
        if (f->isShown())
            return;
    setOwnerShown(false);
}

void TaskbarEntry::setOwnerShown(bool shown)
{
    if (shown) {
        m_minimized = false;
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    } else {
        hide();
    }
}

void TaskbarEntry::closeEvent(QCloseEvent* e)
{
    e->ignore();
    m_app.terminate();
}

void TaskbarEntry::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (m_app.isTerminating())
        return;
    if (e->type() == QEvent::WindowStateChange) {
        if (isMinimized() && !m_minimized) {
            // The taskbar minimised the program: every screen goes with it.
            m_minimized = true;
            m_minimizedScreens.clear();
            for (Form* f : m_app.forms())
                if (f->isShown()) {
                    m_minimizedScreens.emplace_back(f);
                    if (!f->isMinimizedState())
                        f->setMinimizedState(true);
                }
        } else if (!isMinimized() && m_minimized) {
            restoreScreens();
        }
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The entry was clicked or chosen in the window switcher: the screen last in front
        // takes the focus.
        QTimer::singleShot(0, this, [this] {
            if (m_minimized)
                restoreScreens();
            if (Form* f = m_app.nextVisibleForm(nullptr)) {
                f->raise();
                f->activateWindow();
            }
        });
    }
}

void TaskbarEntry::restoreScreens()
{
    m_minimized = false;
    for (const auto& f : m_minimizedScreens)
        if (f && f->isShown() && f->isMinimizedState())
            f->setMinimizedState(false);
    m_minimizedScreens.clear();
}

void TaskbarEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

} // namespace platform
