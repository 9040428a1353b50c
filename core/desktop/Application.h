#pragma once

#include "core/forms/Control.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWindow;

namespace platform {

class Desktop;
class ErrorReport;
class Form;
class DocumentOpener;
class ProgramEntry;

// The program's application object: it knows every form, runs handlers so that an error
// they raise reaches the default error report, and ends the program.
class Application : public QObject {
    Q_OBJECT
public:
    Application(ErrorReport& errors, Desktop& desktop, DocumentOpener& documents);
    ~Application() override;
    static Application& instance();
    static bool exists();

    Desktop& desktop() const { return m_desktop; }
    DocumentOpener& documents() const { return m_documents; }

    // The executable's name without folder and extension: a capital, then lower case.
    QString title() const { return m_title; }
    static QString titleFromPath(const QString& executablePath);

    void addForm(Form* form);
    void removeForm(Form* form);
    const std::vector<Form*>& forms() const { return m_forms; }
    // The first form added is the main window.
    Form* mainForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }

    // Runs a creation hook or an event handler. An error it raises ends it there and is
    // shown by the default error report; then the program goes on.
    void run(const Handler& handler);
    void report(const QString& message);

    // The program's one entry on the desktop's list of programs (none in tests).
    void setProgramEntry(ProgramEntry* entry) { m_programEntry = entry; }
    ProgramEntry* programEntry() const { return m_programEntry; }

    // Ends the program at once with exit code 0: no close events, no questions.
    void terminate();
    bool isTerminating() const { return m_terminating; }
    // Makes SIGTERM and SIGINT end the program the same way.
    void handleTerminationSignals();

    // Called with every show and hide of a form, and with every change of the work area;
    // a form about to be shown is named, so that it is placed before it appears.
    using PlacementPass = std::function<void(Form* aboutToShow)>;
    void setPlacementPass(PlacementPass pass) { m_placementPass = std::move(pass); }
    void runPlacementPass(Form* aboutToShow = nullptr);

    // Forms in the order they were last activated, most recent first.
    Form* nextVisibleForm(const Form* except) const;
    void noteActivated(Form* form);

    // Tells double clicks from two quick presses in different windows, for a form's window.
    void watchPresses(QWindow* window);

signals:
    // The program is ending: a page's box that holds a loop of its own lets it go.
    void terminateRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ErrorReport& m_errors;
    Desktop& m_desktop;
    DocumentOpener& m_documents;
    QString m_title;
    std::vector<Form*> m_forms;
    std::vector<QPointer<Form>> m_activationOrder;
    // The windows that took the last two mouse presses.
    QPointer<QObject> m_lastPress;
    QPointer<QObject> m_pressBefore;
    PlacementPass m_placementPass;
    ProgramEntry* m_programEntry = nullptr;
    bool m_inPlacement = false;
    bool m_terminating = false;
    int m_signalFd[2] = {-1, -1};
};

} // namespace platform
