#include "web/BrowserView.h"

#include "core/desktop/Error.h"
#include "core/forms/Form.h"
#include "core/forms/WindowedKinds.h"
#include "files/ContentNames.h"
#include "web/BackgroundSound.h"
#include "web/BrowserComforts.h"
#include "web/BrowserRecovery.h"
#include "web/ContentPage.h"
#include "web/PageRest.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform {

namespace BrowserEngine {

namespace {
QPointer<QWebEngineProfile>& sharedProfile()
{
    static QPointer<QWebEngineProfile> p;
    return p;
}
} // namespace

QWebEngineProfile* profile()
{
    auto& p = sharedProfile();
    if (!p) {
        // No storage name: off the record, so no cache, cookies or history reach the disk.
        p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        // Off the record the engine still makes folders under its storage path, for a page's
        // IndexedDB among others; a path under a file, never a folder, leaves it nothing to
        // make, and it keeps what pages store in memory. (Web SQL, which would need a file,
        // is refused to pages.)
        p->setPersistentStoragePath(QStringLiteral("/dev/null/textbook3d"));
        // The engine's own PDF viewer is its only plug-in.
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
        p->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
        // The views use the network only when the reader follows an external link, and
        // then through the desktop's browser: no look-ups or pings of their own.
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        p->settings()->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        p->setUrlRequestInterceptor(new ContentInterceptor(p));
        // Pages made for the old reader offer to bookmark themselves; here that does nothing,
        // where the engine would stop the page's script with an error.
        QWebEngineScript favourites;
        favourites.setName(QStringLiteral("textbook-favourites"));
        favourites.setInjectionPoint(QWebEngineScript::DocumentCreation);
        favourites.setWorldId(QWebEngineScript::MainWorld);
        favourites.setRunsOnSubFrames(true);
        favourites.setSourceCode(QStringLiteral(
            "(function () { const e = window.external; if (!e) return;"
            " for (const n of ['AddFavorite', 'addFavorite'])"
            "   if (!(n in e)) Object.defineProperty(e, n, { value: function () {} }); })();"));
        p->scripts()->insert(favourites);
        // "C:\Курс\1\lab2.htm" in a link or a picture reads to the engine as an address of
        // the scheme "c", which no frame can open: it is written as the file address it
        // means, which the interceptor finds in the course, in whatever frame it targets.
        QWebEngineScript drives;
        drives.setName(QStringLiteral("textbook-author-paths"));
        drives.setInjectionPoint(QWebEngineScript::DocumentReady);
        drives.setWorldId(QWebEngineScript::ApplicationWorld);
        drives.setRunsOnSubFrames(true);
        drives.setSourceCode(QStringLiteral(
            "(function () { const drive = /^\\s*([A-Za-z])[:|][\\\\/]/;"
            " for (const [tag, name] of [['a', 'href'], ['area', 'href'], ['img', 'src'],"
            "     ['frame', 'src'], ['iframe', 'src']])"
            "   for (const e of document.getElementsByTagName(tag)) {"
            "     const v = e.getAttribute(name);"
            "     const m = v && v.match(drive);"
            "     if (m) e.setAttribute(name, 'file:///' + m[1] + ':/'"
            "         + v.trim().slice(3).replace(/\\\\/g, '/'));"
            "   } })();"));
        p->scripts()->insert(drives);
        // What the view cannot show is handed over or refused before it loads; nothing is
        // ever saved to disk behind the reader's back.
        QObject::connect(p, &QWebEngineProfile::downloadRequested, p,
            [](QWebEngineDownloadRequest* d) { d->cancel(); });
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
    auto* page = new ContentPage(BrowserEngine::profile(), v);
    v->setPage(page);
    page->watchInput(v);
    new BackgroundSound(v);
    return v;
}
} // namespace

namespace {
Control& makeBrowserView(Form& form, const QString& name, const WindowedOptions& /*options*/)
{
    return form.add<BrowserView>(name);
}
// Made by kind from the screens' descriptions, once this module is loaded.
[[maybe_unused]] const bool registered
    = (registerWindowedKind(WindowedKind::BrowserView, &makeBrowserView), true);
} // namespace

BrowserView::BrowserView(Form& owner, QString name)
    : WindowedControl(owner, std::move(name), makeView())
    , m_comforts(new BrowserComforts(view()))
    , m_recovery(new BrowserRecovery(view()))
    , m_rest(new PageRest(owner, view()))
{
}

BrowserView::~BrowserView()
{
    // The page must go before the profile it belongs to.
    if (QWebEngineView* v = view()) {
        // The comforts (a child of the view, alive as long as it is) act on the page: they go
        // before it, so that nothing of theirs runs on a view being taken apart.
        delete m_comforts;
        delete m_recovery;
        delete m_rest;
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
    // The page may read its own folder and what lies below it.
    const QByteArray path = QFile::encodeName(QFileInfo(localPath).absolutePath());
    ContentInterceptor::allowRoot(path);
    m_requested = url;
    view()->load(url);
}

void BrowserView::navigate(const QByteArray& root, const QByteArray& path)
{
    if (path.isEmpty())
        throw Error(QStringLiteral("Invalid address"));
    ContentInterceptor::allowRoot(root);
    const QUrl url = files::fileUrl(path);
    if (!url.isValid())
        throw Error(QStringLiteral("Invalid address: %1").arg(files::textPath(path)));
    m_requested = url;
    view()->load(url);
}

} // namespace platform
