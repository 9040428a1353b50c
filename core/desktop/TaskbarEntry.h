#pragma once

#include "core/desktop/ProgramEntry.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class Application;
class Form;

// The program's one taskbar entry. It belongs to a window of the application's own, titled
// with the application's title and showing its icon; every screen's window is owned by it
// (transient for it) and asks the taskbar and the pager to leave it out, so no screen has an
// entry of its own. The owner is on the desktop while any screen is, one pixel under the
// screen in front, so it never shows; what the taskbar does to it reaches the whole program:
// close ends it, minimise and restore act on every screen, and activation goes to the screen
// last in front.
class TaskbarEntry final : public QWidget, public ProgramEntry {
    Q_OBJECT
public:
    explicit TaskbarEntry(Application& app);
    ~TaskbarEntry() override;

    void screenAboutToShow(Form& form) override;
    void screenShown(Form& form) override;
    void screenHidden() override;
    // A message box of the program while the entry is up: kept out of the taskbar, like
    // the screens, so that the program stays one entry there.
    void messageBoxAboutToShow(QWidget& box) override;
    void withdraw() override { hide(); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void setOwnerShown(bool shown);
    void restoreScreens();
    Application& m_app;
    bool m_minimized = false;
    std::vector<QPointer<Form>> m_minimizedScreens;
};

} // namespace platform
