#pragma once

#include "core/desktop/ProgramEntry.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class Application;

// The program's entry on a desktop shell that lists running programs by their windows and
// their desktop file: GNOME Shell's dash, overview and window switcher. There the program
// is one entry however many screens are open, and a window that asks to be left out of the
// taskbar is left out of the overview too; so every screen keeps its own place in the lists
// and no window stands in for the program. The shell's "Quit" asks the program's windows
// for the program's actions on the session bus: a "quit" action published there ends the
// program with exit code 0 in any state. Without a session bus, the shell closes the
// program's windows one by one, as their close boxes do.
class ShellAppEntry final : public QObject, public ProgramEntry {
    Q_OBJECT
public:
    explicit ShellAppEntry(Application& app);
    ~ShellAppEntry() override;

    void screenAboutToShow(Form& form) override;

private:
    struct Bus;
    void publish();
    Application& m_app;
    std::unique_ptr<Bus> m_bus;
    // The actions' bus name, empty until they are published.
    QByteArray m_busName;
    bool m_publishing = false;
};

// The entry for the desktop whose window manager gives itself this name: the one above for
// GNOME Shell, else the taskbar entry.
std::unique_ptr<ProgramEntry> makeProgramEntry(Application& app, const QString& windowManager);

} // namespace platform
