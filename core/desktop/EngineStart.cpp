#include "core/desktop/EngineStart.h"

#include <QDir>
#include <unistd.h>

namespace platform::BrowserEngine {

QStringList startupSwitches()
{
    // Qt 6's web engine takes Chromium switches from the argument list only after this marker.
    QStringList s{QStringLiteral("--webEngineArgs"), QStringLiteral("--process-per-site")};
    // Course pages never reach the network, whatever they call. The request interceptor
    // sees only what the engine loads for a page; these reach the engine's own network
    // service, below it:
    //  - every name and address the service would connect to fails to resolve: no name
    //    server query and no TCP or QUIC connection (WebTransport, preconnect, DNS
    //    prefetch, a proxy of the system's settings) is ever made;
    //  - WebRTC may use no UDP of its own (STUN, TURN, its peers' host candidates), and its
    //    TCP goes through the same resolver;
    //  - WebRTC announces no local names by multicast DNS, so joins no multicast group.
    s << QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND")
      << QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp")
      << QStringLiteral("--disable-features=WebRtcHideLocalIpsWithMdns");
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
