#pragma once

#include "core/forms/Control.h"

#include <QObject>
#include <QTimer>

namespace platform {

// A window timer as the screens were laid out for: it never fires more often than every
// MinimumInterval ms, keeps firing while its form is hidden, and does not queue ticks that
// fell due while the event loop was busy. The program may hold an enabled timer while its
// ticks could change nothing, so that an idle process sleeps.
class Timer final : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumInterval = 15;

    explicit Timer(QObject* owner, const QString& name);
    void setInterval(int ms);
    int interval() const { return m_interval; }
    int effectiveInterval() const { return m_timer.interval(); }
    // Returns false when no timer could be had.
    bool setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // A held timer stays enabled but delivers no ticks until it is let go.
    void setHeld(bool held);
    bool isTicking() const { return m_timer.isActive(); }

    Handler onTimer;

private:
    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
    bool m_held = false;
};

} // namespace platform
