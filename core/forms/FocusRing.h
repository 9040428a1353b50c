#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QPainter;
class QWindow;

namespace platform {

class Control;
class Form;

// Keyboard use of a form's graphic controls. They are painted by the form's canvas and are
// no widgets, so the form keeps their focus here: Tab and Shift+Tab step through the
// controls a click acts on (captions first, then picture buttons, each in list order),
// Enter or Space does what a click on the focused one does, and Escape what a click on the
// form's cancel control does. The focused control's frame is drawn on the plate under it.
// Nothing here changes what the mouse does.
class FocusRing {
public:
    explicit FocusRing(Form& form);

    // What Tab reaches, in order. A hover pair's clickable twin stands in for the visible
    // one: the keyboard needs no pointer to arm it.
    std::vector<Control*> stops() const;
    bool isStop(const Control& c) const;
    // Whether Tab reaches anything but the way back.
    bool hasCaptions() const;
    Control* current() const;
    void setCurrent(Control* c);
    // Focus came to the form's canvas by Tab (forward) or Shift+Tab.
    void enter(bool forward);
    // Steps to the next or previous stop; false, and nothing focused, when the step
    // leaves the ring at either end.
    bool step(bool forward);

    // What a click on the focused control does; false when nothing is focused.
    bool activate();
    // What a click on the cancel control does; false when the form has none.
    bool cancel();
    Control* cancelControl() const;

    // Whether the frame shows: something is focused and the canvas has the keyboard.
    bool frameShown() const;
    // Where the frame of a control is drawn: on its plate, or around it without one.
    QRect frameRect(const Control& c) const;
    // The picture a caption lies on, if any.
    Control* plateOf(const Control& c) const;
    void paint(QPainter& p) const;
    // Repaints the frame, as the canvas gains or loses the keyboard.
    void refresh() const;

    // Keys a control of the form takes before the ring does (the media player's). The hook
    // is dropped with its guard.
    using KeyHook = std::function<bool(QKeyEvent&)>;
    void addKeyHook(QObject* guard, KeyHook hook);
    // Handles a key pressed on the canvas; false when it is not one of the ring's.
    bool keyPress(QKeyEvent& e);
    // A web page takes Escape for itself and never hands it back: while the keyboard is in
    // one of the form's pages, Escape is caught on its way there, at the form's window.
    void watchWindow(QWindow* window);

private:
    void changed(Control* before);
    Form& m_form;
    Control* m_current = nullptr;
    std::vector<std::pair<QPointer<QObject>, KeyHook>> m_hooks;
    std::unique_ptr<QObject> m_escapeWatch;
};

} // namespace platform
