#pragma once

#include <QString>

class QWidget;

namespace platform {

class Control;
class Form;
class MediaPlayer;

// What a screen reader sees of the controls that are no widgets: the captions and
// pictures a form's canvas paints, and the buttons the media player's bar paints. Each is
// a child of its widget in the accessibility tree, with its name, its role (a button when
// a click acts on it, static text for any other caption), its place, and a press action
// that does what a click does.
namespace accessibility {

void exposeCanvas(QWidget* canvas, Form* form);
void exposeMediaBar(QWidget* bar, MediaPlayer* player);
// Before the widget's owner goes: the tree no longer asks it anything.
void forget(QWidget* widget);

// Tells a screen reader that the keyboard moved to this control of the form.
void focusMoved(Form& form, const Control* control);

// What the control is called: a caption's text, or a picture's own name or its hint.
QString nameOf(const Control& c);

} // namespace accessibility
} // namespace platform
