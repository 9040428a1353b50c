/*
 * Answers what the program asks about its display: size, resolution, monitors and the area that
 * panels leave free. Two functions work from environment variables before the toolkit starts; the
 * X11 helpers read properties of the root window, and chooseWorkArea() weighs the results without
 * touching the display. QtDesktop turns changes of those properties and Qt's screen signals into
 * workAreaChanged, which carries no rectangle: listeners call workArea(), and it reads everything
 * afresh. Where there is no X connection or no screen, Qt's figures or fixed ones stand in.
 */
#include "core/desktop/Desktop.h"

#include "core/desktop/X11.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace platform {

void preferPlaceableWindows()
{
    // A platform already named wins, and without DISPLAY the xcb platform would have nothing to
    // connect to.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QString missingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    // Another platform chosen by the user is the toolkit's to check, and so is a Wayland
    // session without an X server.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {};
    if (display.isEmpty()) {
        // Only an unset platform lets a Wayland session pass here; with xcb named, an empty
        // DISPLAY is reported even there.
        if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return {};
        return QStringLiteral("не задан дисплей (переменная DISPLAY пуста): учебник работает "
                              "только в графическом сеансе");
    }
    // xcb_connect() never returns null: a failure shows only in the error state, and the failed
    // connection must still be disconnected.
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);
    if (!failed)
        return {};
    return QStringLiteral("не удалось подключиться к дисплею %1: учебник работает только в "
                          "графическом сеансе")
        .arg(QString::fromLocal8Bit(display));
}

namespace {
xcb_window_t rootWindow(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// An absent property, a failed request and a value of another type or format all give an empty
// list, so callers need only test for emptiness.
QVector<quint32> rootCardinals(xcb_connection_t* c, const QByteArray& name)
{
    QVector<quint32> out;
    const xcb_atom_t a = x11Atom(c, name.constData(), true);
    if (a == XCB_ATOM_NONE)
        return out;
    // The limit counts 32-bit units, so at most 4096 values come back. The call waits for the
    // server's answer.
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(c), a, XCB_ATOM_CARDINAL, 0, 4096), nullptr);
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
        // The length is in bytes: 16 bytes are 4 values, one rectangle. They are copied out before
        // the reply that holds them is freed.
        const int n = xcb_get_property_value_length(r) / 4;
        out = QVector<quint32>(v, v + n);
    }
    std::free(r);
    return out;
}

// Both first and count are in rectangles, not values, and a negative count takes all. With 8
// values, first 1 and count 1 give the rectangle from values 4 to 7; first 2 gives none. An
// incomplete group at the end is dropped.
QVector<QRect> rects(const QVector<quint32>& v, int first = 0, int count = -1)
{
    QVector<QRect> out;
    for (int i = first * 4; i + 3 < v.size() && (count < 0 || out.size() < count); i += 4)
        out.push_back(QRect(int(v[i]), int(v[i + 1]), int(v[i + 2]), int(v[i + 3])));
    return out;
}

int currentDesktop(xcb_connection_t* c)
{
    const QVector<quint32> v = rootCardinals(c, "_NET_CURRENT_DESKTOP");
    return v.isEmpty() ? 0 : int(v.front());
}

QByteArray perMonitorName(int desktop)
{
    return "_GTK_WORKAREAS_D" + QByteArray::number(desktop);
}

xcb_window_t checkWindow(xcb_connection_t* c, xcb_window_t of, xcb_atom_t check)
{
    xcb_window_t w = XCB_WINDOW_NONE;
    // A window that is gone answers with an error, taken here rather than logged.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, of, check, XCB_ATOM_WINDOW, 0, 1), &error);
    std::free(error);
    if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) == 4)
        w = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return w;
}
} // namespace

QString windowManagerName()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return {};
    // The three names are asked for at once: this runs before the splash card is shown.
    const char* const names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"};
    xcb_intern_atom_cookie_t cookies[3];
    // All requests go out before the first reply is awaited, which costs one round trip instead of
    // three. The 1 asks for existing atoms only, so a name unknown to the server yields
    // XCB_ATOM_NONE.
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_intern_atom(c, 1, uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[3];
    for (int i = 0; i < 3; ++i) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
    }
    const xcb_atom_t check = atoms[0], name = atoms[1], utf8 = atoms[2];
    if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    // The check window names itself too while its window manager runs; one left behind by a
    // window manager that has gone does not, or is gone itself.
    const xcb_window_t w = checkWindow(c, rootWindow(c), check);
    if (w == XCB_WINDOW_NONE || checkWindow(c, w, check) != w)
        return {};
    QString out;
    xcb_get_property_reply_t* r
        = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, utf8, 0, 64), nullptr);
    if (r && r->type == utf8 && r->format == 8)
        out = QString::fromUtf8(
            static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return out;
}

QRect chooseWorkArea(const QRect& primary, const QVector<QRect>& perMonitor,
    const std::optional<QRect>& desktopWide, const QRect& toolkits)
{
    // An empty QRect has area 0, so monitors that miss the primary display never win, and a tie
    // keeps the earlier one. For a primary of 1920x1080 at 0,0, the area 1920x1053 at 0,27 beats
    // 1280x1024 at 1920,0, whose overlap is empty. The 64-bit product keeps large areas from
    // overflowing.
    QRect best;
    for (const QRect& r : perMonitor) {
        const QRect on = r & primary;
        if (on.width() * qint64(on.height()) > best.width() * qint64(best.height()))
            best = on;
    }
    if (best.isValid())
        return best;
    if (desktopWide) {
        // An area of 3200x1053 at 0,27 spanning two monitors is cut to 1920x1053 on a 1920x1080
        // primary.
        const QRect on = *desktopWide & primary;
        if (on.isValid())
            return on;
    }
    return toolkits;
}

QtDesktop::QtDesktop(QObject* parent)
    : Desktop(parent)
{
    // Per-monitor work areas change without the toolkit noticing.
    if (x11Connection())
        qGuiApp->installNativeEventFilter(this);
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        emit workAreaChanged();
    });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Desktop::workAreaChanged);
}

void QtDesktop::watch(QScreen* screen)
{
    // The primary is looked up when the signal comes, not when connecting, so a screen that
    // becomes primary later needs no new connection.
    connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] {
        if (screen == QGuiApplication::primaryScreen())
            emit workAreaChanged();
    });
}

int QtDesktop::primaryWidth() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int QtDesktop::primaryHeight() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

QtDesktop::~QtDesktop()
{
    // The application object may already be gone when this one is destroyed.
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool QtDesktop::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the top bit, which marks events sent by another client.
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    xcb_connection_t* c = x11Connection();
    if (!c || p->window != rootWindow(c))
        return false;
    // The name depends on the current desktop, so it is built anew for each root property event.
    const xcb_atom_t perMonitor = x11Atom(c, perMonitorName(currentDesktop(c)).constData(), true);
    // An atom that does not exist comes back as XCB_ATOM_NONE and must not count as a match.
    if (p->atom != XCB_ATOM_NONE
        && (p->atom == perMonitor || p->atom == x11Atom(c, "_NET_WORKAREA", true)))
        QTimer::singleShot(0, this, &Desktop::workAreaChanged);
    return false;
}

QRect QtDesktop::workArea() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return QRect(0, 0, 1024, 768);
    xcb_connection_t* c = x11Connection();
    if (!c)
        return s->availableGeometry();
    // The toolkit takes the desktop-wide work area for a single monitor only; with several
    // it gives the whole monitor, panels and all.
    const int desktop = currentDesktop(c);
    // _NET_WORKAREA holds one rectangle per virtual desktop: desktop 2 is read from values 8 to
    // 11. A shorter list leaves this empty, and the choice moves on to the toolkit's area.
    const QVector<QRect> wide = rects(rootCardinals(c, "_NET_WORKAREA"), desktop, 1);
    return chooseWorkArea(s->geometry(), rects(rootCardinals(c, perMonitorName(desktop))),
        wide.isEmpty() ? std::nullopt : std::optional<QRect>(wide.front()), s->availableGeometry());
}

int QtDesktop::logicalDpi() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

QVector<QRect> QtDesktop::displays() const
{
    QVector<QRect> out;
    if (const QScreen* p = QGuiApplication::primaryScreen())
        out.push_back(p->geometry());
    // The primary is already in the list, so it is skipped here; without any screen the list stays
    // empty.
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            out.push_back(s->geometry());
    return out;
}

} // namespace platform
