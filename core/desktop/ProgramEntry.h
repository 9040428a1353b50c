#pragma once

class QWidget;

namespace platform {

class Form;

// How the program stands on the desktop's list of running programs (a taskbar, a dock):
// once, whatever screens are open, with an entry that ends the program. The application
// tells it of every screen shown and hidden and of every message box.
class ProgramEntry {
public:
    ProgramEntry() = default;
    ProgramEntry(const ProgramEntry&) = delete;
    ProgramEntry& operator=(const ProgramEntry&) = delete;
    virtual ~ProgramEntry() = default;

    // Called for a screen about to be shown, right after it was mapped, and after a screen
    // was hidden.
    virtual void screenAboutToShow(Form& form) = 0;
    virtual void screenShown(Form&) { }
    virtual void screenHidden() { }
    virtual void messageBoxAboutToShow(QWidget&) { }
    // Takes whatever the entry put on the desktop off it (start-up failed).
    virtual void withdraw() { }
};

} // namespace platform
