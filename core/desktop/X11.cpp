/*
 * Works over the connection Qt itself holds, so requests made here keep their order with Qt's own.
 * Where Qt offers no X11 interface the connection is null, and setting a text property does
 * nothing.
 */
#include "core/desktop/X11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace platform {

xcb_connection_t* x11Connection()
{
    auto* native
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

xcb_atom_t x11Atom(xcb_connection_t* c, const char* name, bool onlyIfExists)
{
    const auto cookie = xcb_intern_atom(c, onlyIfExists, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    // No reply comes when the request fails: the atom is then XCB_ATOM_NONE, and free accepts the
    // null.
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void setWindowText(WId window, const char* property, const QByteArray& utf8)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window), x11Atom(c, property),
        x11Atom(c, "UTF8_STRING"), 8, uint32_t(utf8.size()), utf8.constData());
    xcb_flush(c);
}

} // namespace platform
