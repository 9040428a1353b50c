/*
 * Keeps a table of maker functions indexed by WindowedKind, so a control can be built by kind
 * without this code knowing its class. Registration fills a slot; makeWindowed calls what it finds
 * there, or throws while the slot is null.
 */
#include "core/forms/WindowedKinds.h"

#include "core/desktop/Error.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::size_t kKinds = 2;

std::array<WindowedMaker, kKinds>& makers()
{
    // Built on first use, so a maker may be registered even during static initialisation.
    static std::array<WindowedMaker, kKinds> m{};
    return m;
}

QString className(WindowedKind kind)
{
    return kind == WindowedKind::BrowserView ? QStringLiteral("TWebBrowser")
                                             : QStringLiteral("TMediaPlayer");
}
} // namespace

WindowedMaker registerWindowedKind(WindowedKind kind, WindowedMaker make)
{
    return std::exchange(makers().at(std::size_t(kind)), make);
}

Control& makeWindowed(
    Form& form, WindowedKind kind, const QString& name, const WindowedOptions& options)
{
    const WindowedMaker make = makers().at(std::size_t(kind));
    if (!make)
        throw BuildError(QStringLiteral("Class %1 not found").arg(className(kind)));
    return make(form, name, options);
}

} // namespace platform
