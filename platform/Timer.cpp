/*
 * Runs onTimer through the Application at each tick of a precise QTimer; without a callback or an
 * Application the tick does nothing.
 */
#include "Timer.h"

#include "Application.h"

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
    // m_interval keeps the value asked for; only the running timer is held to the minimum.
    m_timer.setInterval(qMax(ms, MinimumInterval));
}

bool Timer::setEnabled(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
    return m_timer.isActive() == on;
}

} // namespace platform
