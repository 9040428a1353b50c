/*
 * Runs a QTimer under two independent flags, enabled and held: it ticks only while enabled and not
 * held, and each tick passes onTimer to the Application instance to run.
 */
#include "core/forms/Timer.h"

#include "core/desktop/Application.h"

namespace platform {

Timer::Timer(QObject* owner, const QString& name)
    : QObject(owner)
{
    setObjectName(name);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (onTimer && Application::exists())
            Application::instance().run(onTimer);
    });
    setInterval(m_interval);
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    // Only the QTimer sees the floor: a request of 5 is stored as 5 but ticks at 15 ms.
    m_timer.setInterval(qMax(ms, MinimumInterval));
}

bool Timer::setEnabled(bool on)
{
    m_enabled = on;
    if (on && !m_held)
        m_timer.start();
    else
        m_timer.stop();
    if (on && !m_held && !m_timer.isActive()) {
        m_enabled = false;
        return false;
    }
    return true;
}

void Timer::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        m_timer.stop();
    else if (m_enabled)
        m_timer.start();
}

} // namespace platform
