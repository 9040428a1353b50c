#pragma once

#include <QString>

namespace platform {

class Control;
class Form;

// The windowed controls that need the web engine or the media layer are made where those
// live: each kind's module registers its maker when it is loaded, and the builder asks for a
// control by kind. So the forms that need neither (the splash card) are built without them.
enum class WindowedKind { BrowserView, MediaPlayer };

struct WindowedOptions {
    unsigned mediaButtons = 0; // the media player's buttons; 0 keeps its default set
};

using WindowedMaker = Control& (*)(Form& form, const QString& name, const WindowedOptions& options);

// Returns the maker it replaces (none at first).
WindowedMaker registerWindowedKind(WindowedKind kind, WindowedMaker make);
// Adds a control of that kind to the form. Throws BuildError when no module registered it.
Control& makeWindowed(
    Form& form, WindowedKind kind, const QString& name, const WindowedOptions& options);

} // namespace platform
