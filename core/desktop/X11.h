#pragma once

#include <QByteArray>
#include <QWidget>
#include <xcb/xcb.h>

namespace platform {

// The application's connection to the X display, null on any other platform.
xcb_connection_t* x11Connection();
// The atom of a name; with onlyIfExists, none unless some client has made it already.
xcb_atom_t x11Atom(xcb_connection_t* c, const char* name, bool onlyIfExists = false);
// Sets a text property (UTF8_STRING) of a window; nothing without an X display.
void setWindowText(WId window, const char* property, const QByteArray& utf8);

} // namespace platform
