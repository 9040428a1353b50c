/*
 * Opens a document through the desktop and asks xdg-mime which program is registered for it. The
 * lookup takes two queries: the file's type first, then the default program for that type. A query
 * that fails or runs out of time yields nothing.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {
// One xdg-mime query, its arguments passed as they are; nothing when it did not answer.
std::optional<QString> xdgMime(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral("xdg-mime"), args, QIODevice::ReadOnly);
    if (!p.waitForStarted(5000))
        return std::nullopt;
    p.closeWriteChannel();
    if (!p.waitForFinished(10000)) {
        p.kill();
        // kill() only asks for the end; this short wait lets the process be gone before p is
        // destroyed.
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

std::optional<QString> Shell::registeredProgram(const QString&)
{
    return std::nullopt;
}

bool DesktopShell::open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<QString> DesktopShell::registeredProgram(const QString& path)
{
    const auto type = xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (!type || type->isEmpty() || type->contains(QLatin1Char('\n')))
        return std::nullopt;
    // The result may be an empty string, which differs from nothing: the query succeeded but
    // printed no program.
    return xdgMime({QStringLiteral("query"), QStringLiteral("default"), *type});
}

} // namespace platform
