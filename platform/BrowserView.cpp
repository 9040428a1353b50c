#include "BrowserView.h"

#include "BrowserComforts.h"
#include "BrowserRecovery.h"
#include "Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace platform {

namespace BrowserEngine {

namespace {
QPointer<QWebEngineProfile>& sharedProfile()
{
    static QPointer<QWebEngineProfile> p;
    return p;
}
} // namespace

QStringList startupSwitches()
{
    // Qt 6's web engine takes Chromium switches from the argument list only after this marker.
    QStringList s{QStringLiteral("--webEngineArgs"), QStringLiteral("--process-per-site")};
    if (::geteuid() == 0)
        s << QStringLiteral("--no-sandbox");
    if (!hasRenderDevice())
        s << QStringLiteral("--disable-gpu");
    return s;
}

bool hasRenderDevice()
{
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}

QWebEngineProfile* profile()
{
    auto& p = sharedProfile();
    if (!p) {
        // No storage name: off the record, so no cache, cookies or history reach the disk.
        p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }
    return p;
}

void shutdown()
{
    delete sharedProfile().data();
}

} // namespace BrowserEngine

namespace {
QWebEngineView* makeView()
{
    auto* v = new QWebEngineView;
    v->setPage(new QWebEnginePage(BrowserEngine::profile(), v));
    return v;
}
} // namespace

BrowserView::BrowserView(Form& owner, QString name)
    : WindowedControl(owner, std::move(name), makeView())
    , m_comforts(new BrowserComforts(view()))
    , m_recovery(new BrowserRecovery(view()))
{}

BrowserView::~BrowserView()
{
    // The page must go before the profile it belongs to.
    if (QWebEngineView* v = view()) {
        // The comforts (a child of the view, alive as long as it is) act on the page: they go
        // before it, so that nothing of theirs runs on a view being taken apart.
        delete m_comforts;
        delete m_recovery;
        delete v->page();
    }
}

QWebEngineView* BrowserView::view() const
{
    return static_cast<QWebEngineView*>(widget());
}

void BrowserView::navigate(const QString& localPath)
{
    const QUrl url = QUrl::fromLocalFile(localPath);
    if (localPath.isEmpty() || !url.isValid())
        throw Error(QStringLiteral("Invalid address: %1").arg(localPath));
    m_requested = url;
    view()->load(url);
}

} // namespace platform
