#include "files/FileKinds.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QByteArray extension(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    if (dot <= slash + 1) // none, or a hidden file's leading dot
        return {};
    return path.mid(dot + 1).toLower();
}

// What the desktop would run rather than open: programs, scripts, installers, launchers and
// shortcuts, of Windows and of this system.
const QSet<QByteArray>& executableExtensions()
{
    // clang-format off
    static const QSet<QByteArray> s{
        "exe", "com", "bat", "cmd", "scr", "pif", "msi", "msp", "mst", "cpl", "dll", "sys",
        "vbs", "vbe", "js",  "jse", "wsf", "wsh", "hta", "lnk", "url", "reg", "inf", "ps1",
        "psm1", "sh", "bash", "csh", "ksh", "zsh", "fish", "run", "bin", "out", "elf", "so",
        "appimage", "desktop", "jar", "py", "pyc", "pl", "rb", "php", "deb", "rpm", "apk",
        "flatpakref", "snap", "command", "action", "workflow", "application", "gadget",
    };
    // clang-format on
    return s;
}

const QSet<QByteArray>& pageExtensions()
{
    // clang-format off
    static const QSet<QByteArray> s{
        "htm", "html", "shtml", "xhtml", "xht", "mht", "mhtml", "xml", "svg", "txt", "text",
        "css", "json", "png", "jpg", "jpeg", "jpe", "gif", "bmp", "webp", "ico",
    };
    // clang-format on
    return s;
}

// Mime types the desktop runs or installs; their aliases and subclasses count too.
// clang-format off
constexpr const char* kExecutableTypes[] = {
    "application/x-executable",      "application/x-sharedlib",
    "application/x-pie-executable",  "application/x-shellscript",
    "application/x-desktop",         "application/x-ms-dos-executable",
    "application/x-msdownload",      "application/x-msi",
    "application/x-ms-shortcut",     "application/x-bat",
    "application/x-perl",            "text/x-python",
    "application/x-ruby",            "application/java-archive",
    "application/x-deb",             "application/x-rpm",
    "application/vnd.android.package-archive", "application/x-executable-script",
};
// clang-format on

QByteArray head(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st;
    QByteArray bytes;
    // Only a regular file is read: a pipe or a device could keep the read waiting.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(4);
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? n : 0);
    }
    ::close(fd);
    return bytes;
}

bool isDirectory(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

FileKind fileKind(const QByteArray& path)
{
    if (isDirectory(path))
        return FileKind::Page;
    const QByteArray start = head(path);
    if (start.startsWith("\x7f"
                         "ELF")
        || start.startsWith("#!") || start.startsWith("MZ"))
        return FileKind::Executable;
    const QByteArray ext = extension(path);
    if (executableExtensions().contains(ext))
        return FileKind::Executable;
    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(QFile::decodeName(path), QMimeDatabase::MatchExtension);
    for (const char* t : kExecutableTypes)
        if (type.inherits(QLatin1String(t)))
            return FileKind::Executable;
    if (ext == "pdf")
        return FileKind::Pdf;
    if (pageExtensions().contains(ext))
        return FileKind::Page;
    return FileKind::Document;
}

} // namespace files
