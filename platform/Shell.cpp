#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool DesktopShell::open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
