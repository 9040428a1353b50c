#include "core/desktop/SingleCopy.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kRequest[] = "front\n";
constexpr char kAnswer[] = "ok\n";

// A folder only this user can enter: another user could otherwise put a socket of their
// own in its place.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat st { };
    return !path.isEmpty() && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QByteArray privateFolder()
{
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QByteArray own = "/tmp/textbook3d-" + QByteArray::number(::geteuid());
    ::mkdir(own.constData(), 0700);
    return isPrivateFolder(own) ? own : QByteArray();
}

// The display, the same whichever of its spellings (":0", ":0.0") the session uses.
QByteArray displayKey()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("wayland-") + qEnvironmentVariable("WAYLAND_DISPLAY");
    static const QRegularExpression screenNumber(QStringLiteral(":(\\d+)\\.\\d+$"));
    display.replace(screenNumber, QStringLiteral(":\\1"));
    QByteArray key = display.toUtf8();
    for (char& c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    return key;
}

bool toAddress(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

void setTimeout(int fd, int milliseconds)
{
    timeval tv{milliseconds / 1000, suseconds_t(milliseconds % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Held while one start looks for a running copy and, finding none, takes the socket: two
// starts at once must not both take it. The lock is on the private folder itself, so that
// nothing is left in it.
class FolderLock {
public:
    explicit FolderLock(const QByteArray& folder)
        : m_fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

SingleCopy::SingleCopy()
    : m_path(socketPath())
{
}

SingleCopy::~SingleCopy()
{
    close();
}

void SingleCopy::close()
{
    if (m_listening < 0)
        return;
    m_notifier.reset();
    ::close(m_listening);
    m_listening = -1;
    ::unlink(m_path.constData());
}

QByteArray SingleCopy::socketPath()
{
    const QByteArray folder = privateFolder();
    return folder.isEmpty() ? QByteArray() : folder + "/textbook3d-" + displayKey() + ".socket";
}

bool SingleCopy::handedToRunningCopy()
{
    sockaddr_un address{};
    if (m_path.isEmpty() || !toAddress(m_path, address))
        return false;
    const FolderLock lock(m_path.left(m_path.lastIndexOf('/')));
    const auto* any = reinterpret_cast<const sockaddr*>(&address);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, any, sizeof address) == 0) {
        // The running copy answers from its event loop; while it is still building its
        // screens the request waits in the socket, and this start ends all the same.
        setTimeout(fd, 3000);
        const bool sent = ::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL)
            == ssize_t(sizeof kRequest - 1);
        char reply[8];
        if (sent)
            (void)::recv(fd, reply, sizeof reply, 0);
        ::close(fd);
        return sent;
    }
    // Nobody listens: what is there is left by a copy that did not end cleanly.
    ::unlink(m_path.constData());
    if (::bind(fd, any, sizeof address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    ::chmod(m_path.constData(), 0600);
    m_listening = fd;
    return false;
}

void SingleCopy::serve(std::function<void()> toFront)
{
    if (m_listening < 0)
        return;
    m_toFront = std::move(toFront);
    ::fcntl(m_listening, F_SETFL, ::fcntl(m_listening, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_listening, QSocketNotifier::Read);
    QObject::connect(
        m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { answer(); });
    // The program's end may not wait for every destructor: the socket goes with the loop.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { close(); });
}

void SingleCopy::answer()
{
    for (;;) {
        const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Only this user's own starts are answered (the folder is private as well).
        ucred peer{};
        socklen_t size = sizeof peer;
        const bool own = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
            && peer.uid == ::geteuid();
        setTimeout(fd, 500);
        char request[sizeof kRequest] = {};
        const bool asked = own
            && ::recv(fd, request, sizeof kRequest - 1, MSG_WAITALL) == ssize_t(sizeof kRequest - 1)
            && std::memcmp(request, kRequest, sizeof kRequest - 1) == 0;
        if (asked)
            (void)::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        ::close(fd);
        if (asked && m_toFront)
            m_toFront();
    }
}

} // namespace platform
