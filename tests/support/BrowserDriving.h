#pragma once

// A browser view driven as its reader drives it: real mouse, wheel and keys on the page's
// render surface, and what the display shows of it.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

class QAction;
class QMenu;
class QWidget;

namespace platform {
class BrowserView;
class Form;
} // namespace platform

namespace testing {

// The widget that takes the page's mouse and keys.
QWidget* surface(platform::BrowserView* v);

// Shows a screen with a browser view and waits until it takes the keys and its page knows
// it is on view (a page that has just become visible finds nothing yet).
[[nodiscard]] bool showOnView(platform::Form* f);

// Waits until a visible page has drawn two frames: the engine drops the mouse on a page it
// has not drawn yet. False if it draws none in time.
[[nodiscard]] bool drawn(platform::BrowserView* v);

// Whether the view comes to show `url`, titled `title` and loaded; on view, drawn as well
// (a hidden page draws nothing, and takes no mouse either).
[[nodiscard]] bool showsUrl(platform::BrowserView* v, const QUrl& url, const QString& title);

// Clicks the middle of the page's element of that id, scrolled into view first, where the
// reader would click it at the view's zoom. False if the page has no such element.
[[nodiscard]] bool clickElement(platform::BrowserView* v, const QString& id);

// What the display shows of a widget: the window's pixels, as composed with the page's
// render surface, not what the widget would paint on its own.
QImage onScreen(QWidget* w);

// The share of an image's pixels that have the given colour.
double share(const QImage& image, QColor colour);

// A turn of the mouse wheel over the middle of a widget.
void wheel(QWidget* w, int delta, Qt::KeyboardModifiers modifiers);

// A menu's entries, separators left out; the entry of that text, or null.
QStringList entries(const QMenu* menu);
QAction* entry(const QMenu* menu, const QString& text);

} // namespace testing
