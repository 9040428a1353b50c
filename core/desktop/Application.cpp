#include "core/desktop/Application.h"

#include "core/desktop/Desktop.h"
#include "core/desktop/Error.h"
#include "core/forms/Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
Application* s_instance = nullptr;
int s_signalWriteFd = -1;

void onTerminationSignal(int)
{
    const char c = 1;
    if (s_signalWriteFd >= 0) {
        const ssize_t n = ::write(s_signalWriteFd, &c, 1);
        static_cast<void>(n);
    }
}
} // namespace

Application::Application(ErrorReport& errors, Desktop& desktop, DocumentOpener& documents)
    : m_errors(errors)
    , m_desktop(desktop)
    , m_documents(documents)
    , m_title(titleFromPath(QCoreApplication::applicationFilePath()))
{
    s_instance = this;
    connect(&m_desktop, &Desktop::workAreaChanged, this, [this] { runPlacementPass(); });
}

Application::~Application()
{
    if (m_signalFd[0] >= 0) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        s_signalWriteFd = -1;
        ::close(m_signalFd[0]);
        ::close(m_signalFd[1]);
    }
    if (s_instance == this)
        s_instance = nullptr;
}

// The toolkit takes two quick presses at one place of the display for a double click even
// when each went to a different window: a click that hides a screen and a click at the same
// place on the window that comes forward in its stead make one. Its widgets then never see
// the second press, only the double click. A double click is two presses in one window;
// the second press of any other pair reaches the window as the press it is.
void Application::watchPresses(QWindow* window)
{
    window->installEventFilter(this); // once: Qt keeps one entry per filter object
}

bool Application::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        m_pressBefore = m_lastPress;
        m_lastPress = watched;
    } else if (e->type() == QEvent::MouseButtonDblClick && m_pressBefore != watched) {
        const auto* dbl = static_cast<QMouseEvent*>(e);
        QMouseEvent press(QEvent::MouseButtonPress, dbl->position(), dbl->scenePosition(),
            dbl->globalPosition(), dbl->button(), dbl->buttons(), dbl->modifiers(),
            dbl->pointingDevice());
        press.setTimestamp(dbl->timestamp());
        QCoreApplication::sendEvent(watched, &press);
        return true;
    }
    return QObject::eventFilter(watched, e);
}

Application& Application::instance()
{
    Q_ASSERT(s_instance);
    return *s_instance;
}

bool Application::exists()
{
    return s_instance != nullptr;
}

QString Application::titleFromPath(const QString& executablePath)
{
    QString base = QFileInfo(executablePath).completeBaseName();
    if (base.isEmpty())
        return base;
    return base.left(1).toUpper() + base.mid(1).toLower();
}

void Application::addForm(Form* form)
{
    m_forms.push_back(form);
}

void Application::removeForm(Form* form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
}

void Application::run(const Handler& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const Error& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    }
}

void Application::report(const QString& message)
{
    m_errors.show(m_title, withFullStop(message));
}

void Application::terminate()
{
    if (m_terminating)
        return;
    m_terminating = true;
    // Every window leaves the screen in one go; taking the screens apart comes after.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    emit terminateRequested();
    QCoreApplication::exit(0);
}

void Application::handleTerminationSignals()
{
    if (m_signalFd[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_signalFd) != 0)
        return;
    s_signalWriteFd = m_signalFd[1];
    auto* notifier = new QSocketNotifier(m_signalFd[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        const ssize_t n = ::read(m_signalFd[0], buf, sizeof buf);
        static_cast<void>(n);
        terminate();
    });
    struct sigaction sa = {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void Application::runPlacementPass(Form* aboutToShow)
{
    if (!m_placementPass || m_inPlacement || m_terminating)
        return;
    // Cleared however the pass ends, a throw included: a flag left set would stop every
    // later placement.
    const QScopedValueRollback<bool> inPlacement(m_inPlacement, true);
    m_placementPass(aboutToShow);
}

void Application::noteActivated(Form* form)
{
    auto it = std::find(m_activationOrder.begin(), m_activationOrder.end(), form);
    if (it != m_activationOrder.end())
        m_activationOrder.erase(it);
    m_activationOrder.insert(m_activationOrder.begin(), QPointer<Form>(form));
}

Form* Application::nextVisibleForm(const Form* except) const
{
    for (const auto& f : m_activationOrder)
        if (f && f != except && f->isShown() && !f->isMinimizedState())
            return f;
    for (Form* f : m_forms)
        if (f != except && f->isShown() && !f->isMinimizedState())
            return f;
    return nullptr;
}

} // namespace platform
