#include "core/desktop/EngineStart.h"

#include <QDir>
#include <unistd.h>

namespace platform::BrowserEngine {

QStringList startupSwitches()
{
    // Qt 6's web engine takes Chromium switches from the argument list only after this marker.
    QStringList s{QStringLiteral("--webEngineArgs"), QStringLiteral("--process-per-site")};
    if (::geteuid() == 0)
        s << QStringLiteral("--no-sandbox");
    if (!hasRenderDevice())
        s << QStringLiteral("--disable-gpu");
    // A page's scripts hold at most this much of the renderer's memory: past it the renderer
    // ends, and its pages come back as after any end of it.
    s << QStringLiteral("--js-flags=--max-old-space-size=512");
    return s;
}

bool hasRenderDevice()
{
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}

} // namespace platform::BrowserEngine
