#pragma once

#include "core/desktop/EngineStart.h"
#include "core/forms/Windowed.h"

#include <QUrl>

class QWebEngineView;
class QWebEngineProfile;

namespace platform {

class BrowserComforts;
class BrowserRecovery;
class PageRest;

// The web engine all browser views share: one off-the-record profile (nothing on disk).
// What the process is started with for it is in EngineStart.h.
namespace BrowserEngine {
QWebEngineProfile* profile();
// Releases the profile once every view is gone.
void shutdown();
} // namespace BrowserEngine

// An embedded browser that shows one document at a time. Navigation is accepted while the
// screen is hidden; the page loads in the background and the view keeps its page, scroll
// position and history while hidden, giving back what it needs only to draw the page
// (PageRest). It gives the reader what a browser does: a context menu, find in the page,
// zoom and history keys (BrowserComforts); and its page comes back after the engine process
// that drew it has ended (BrowserRecovery).
class BrowserView final : public WindowedControl {
public:
    BrowserView(Form& owner, QString name);
    ~BrowserView() override;

    // Opens a local file. The path is handed over as a file URL, so that any character in
    // the folder names reaches the right file.
    void navigate(const QString& localPath);
    // Opens a file of the content under `root`, both as bytes: the page may read what lies
    // inside the root and nothing else.
    void navigate(const QByteArray& root, const QByteArray& path);
    QUrl requestedUrl() const { return m_requested; }
    QWebEngineView* view() const;
    BrowserComforts* comforts() const { return m_comforts; }
    // Brings the page back after its renderer process ended.
    BrowserRecovery* recovery() const { return m_recovery; }
    // Gives back the view's drawing memory while its screen stays hidden.
    PageRest* rest() const { return m_rest; }

private:
    QUrl m_requested;
    BrowserComforts* m_comforts; // a child of the view
    BrowserRecovery* m_recovery; // a child of the view
    PageRest* m_rest; // a child of the view
};

} // namespace platform
