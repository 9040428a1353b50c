#include "core/desktop/DocumentOpener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace platform {

namespace {
// One xdg-mime query, its arguments passed as they are. `done` gets its output, or nothing
// when it did not answer; the query cleans up after itself.
void xdgMime(
    const QStringList& args, const std::function<void(const std::optional<QString>&)>& done)
{
    auto* p = new QProcess;
    auto finish = [p, done](const std::optional<QString>& out) {
        if (p->property("answered").toBool())
            return;
        p->setProperty("answered", true);
        p->disconnect();
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        } else {
            p->deleteLater();
        }
        done(out);
    };
    QObject::connect(
        p, &QProcess::errorOccurred, p, [finish](QProcess::ProcessError) { finish(std::nullopt); });
    QObject::connect(p, &QProcess::finished, p, [p, finish](int code, QProcess::ExitStatus how) {
        if (how != QProcess::NormalExit || code != 0)
            finish(std::nullopt);
        else
            finish(QString::fromUtf8(p->readAllStandardOutput()).trimmed());
    });
    QTimer::singleShot(10000, p, [finish] { finish(std::nullopt); });
    p->start(QStringLiteral("xdg-mime"), args, QIODevice::ReadOnly);
}
} // namespace

// By value, as the overrides keep the answer for later.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void DocumentOpener::findProgram(const QString&, ProgramAnswer answer)
{
    answer(std::nullopt);
}

bool DesktopDocumentOpener::open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopDocumentOpener::openAddress(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

// The type from Qt's own copy of the shared MIME database, by the name and, where that is
// not enough, the contents: xdg-mime's typing needs file(1) or a desktop environment, and
// without them it cannot answer at all. Only the type's default program is asked for.
void DesktopDocumentOpener::findProgram(const QString& path, ProgramAnswer answer)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (!type.isValid() || type.isDefault()) {
        answer(std::nullopt);
        return;
    }
    xdgMime({QStringLiteral("query"), QStringLiteral("default"), type.name()}, answer);
}

} // namespace platform
