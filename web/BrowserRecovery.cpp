#include "web/BrowserRecovery.h"

#include <QEvent>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace platform {

BrowserRecovery::BrowserRecovery(QWebEngineView* view)
    : QObject(view)
    , m_view(view)
    , m_watched(view)
{
    view->installEventFilter(this);
    connect(view->page(), &QWebEnginePage::renderProcessTerminated, this,
        [this](QWebEnginePage::RenderProcessTerminationStatus status) {
            // A renderer that ended normally took no page with it.
            if (status != QWebEnginePage::NormalTerminationStatus)
                terminated();
        });
    // Any load brings the view a renderer again: a reload waiting for it would take the view
    // back from where it was sent.
    connect(view->page(), &QWebEnginePage::loadStarted, this, [this] { m_pending = false; });
}

void BrowserRecovery::terminated()
{
    m_pending = true;
    if (m_held)
        return;
    // A renderer that ends again this soon after a reload is not answered by another at once.
    const bool repeated
        = m_lastReload.isValid() && m_lastReload.elapsed() < m_repeatedEndWindow.count();
    if (m_view->isVisible() && m_view->isActiveWindow() && !repeated)
        reloadSoon();
}

bool BrowserRecovery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && m_pending && !m_held
        && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        reloadSoon();
    return false;
}

// Not from inside the engine's own notice or the show; and not at all once the event loop
// has ended.
void BrowserRecovery::reloadSoon()
{
    QTimer::singleShot(0, this, [this] {
        if (m_pending && !m_held && m_view->isVisible())
            reload();
    });
}

void BrowserRecovery::reloadHeld()
{
    m_held = false;
    reload();
}

void BrowserRecovery::release()
{
    m_held = false;
    m_pending = false;
}

void BrowserRecovery::resume()
{
    m_held = false;
    if (m_pending && m_view->isVisible() && m_view->isActiveWindow())
        reloadSoon();
}

void BrowserRecovery::reload()
{
    m_pending = false;
    m_lastReload.start();
    // A page that was still loading when its renderer ended has no entry to reload yet.
    if (m_view->history()->currentItem().isValid())
        m_view->reload();
    else
        m_view->load(m_view->url());
}

} // namespace platform
