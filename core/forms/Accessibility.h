#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

class Control;
class Form;

// What a screen reader sees of the controls that are no widgets: the captions and
// pictures a form's canvas paints, and the buttons a bar paints (the media player's). Each is
// a child of its widget in the accessibility tree, with its name, its role (a button when
// a click acts on it, static text for any other caption), its place, and a press action
// that does what a click does.
namespace accessibility {

void exposeCanvas(QWidget* canvas, Form* form);

// One button a bar paints: its key stays the same for the button's life.
struct PaintedButton {
    int key;
    QString name;
    QRect rect; // in the bar's coordinates
    bool enabled;
};
struct ButtonBar {
    std::function<std::vector<PaintedButton>()> buttons; // those shown, in order
    std::function<void(int key)> press; // what a click on it does
};
void exposeButtonBar(QWidget* bar, ButtonBar buttons);

// Before the widget's owner goes: the tree no longer asks it anything.
void forget(QWidget* widget);

// Tells a screen reader that the keyboard moved to this control of the form.
void focusMoved(Form& form, const Control* control);

// What the control is called: a caption's text, or a picture's own name or its hint.
QString nameOf(const Control& c);

} // namespace accessibility
} // namespace platform
