#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// One textbook per student and display: the first copy a user starts on a display listens
// on a local socket of that user's own (in XDG_RUNTIME_DIR, else in a private folder under
// /tmp), and a second start hands its request to it and ends. Another user, or another
// display, has a socket of its own and is never affected.
class SingleCopy {
public:
    SingleCopy();
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // Before the application object: true when a copy of this user's runs on this display
    // and was asked to come to the front (this one is then to end); otherwise this copy
    // takes the socket. Without a private folder for it, every start runs.
    bool handedToRunningCopy();
    // Once the application object exists: `toFront` runs on the GUI thread for each later
    // start.
    void serve(std::function<void()> toFront);

    // The socket's path for this user and display; empty when there is no private folder.
    static QByteArray socketPath();

private:
    void answer();
    void close();

    QByteArray m_path;
    int m_listening = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_toFront;
};

} // namespace platform
