#pragma once

#include <QTimer>
#include <QWidget>

namespace platform {

class Control;
class FocusRing;
class Form;

// A form's client area: paints the graphic controls in list order and gives the mouse to
// the topmost visible one under the pointer.
class Canvas final : public QWidget {
public:
    explicit Canvas(Form& form);

    // The form is being taken apart: focus changes on the way find no ring to ask.
    void detach() { m_detached = true; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Tab steps through the controls first, then on to the form's other widgets; with
    // none to go to it wraps around.
    bool focusNextPrevChild(bool next) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The second press of a double click is a double click, not another click.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    bool event(QEvent* e) override;

private:
    FocusRing* ring() const;
    QWidget* nextFocusable() const;
    void updateCursor(const QPoint& pos);
    void showHint();

    Form& m_form;
    Control* m_pressed = nullptr;
    Control* m_hovered = nullptr;
    bool m_swallowRelease = false;
    bool m_detached = false;
    QTimer m_hintTimer;
};

} // namespace platform
