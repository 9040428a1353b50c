#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <chrono>

class QWebEngineView;

namespace platform {

// Brings a browser view's page back after the engine's renderer process for it ended (it
// crashed, ran out of memory or was killed): at once while the view is on view in the active
// window, or else when its window is next shown or activated. Renderers are shared between
// views, so one renderer's end empties many views at once; hidden ones are not all reloaded
// together. A page in a window behind is not reloaded before the window is used again: the
// engine activates the window of a page it has brought back, which would pull that window in
// front of the one the reader is in. A renderer that ends again within seconds of a reload is
// not answered by another reload until the view is next shown, so that a page that kills its
// renderer cannot keep the program reloading it. Every browser view has one; it belongs to
// the view.
class BrowserRecovery final : public QObject {
    Q_OBJECT
public:
    explicit BrowserRecovery(QWebEngineView* view);

    // The renderer ended and the page has not been reloaded yet.
    bool isPending() const { return m_pending; }

    // While held, the page is not brought back by this object: the page watchdog decides
    // (a page that hung its renderer is stopped; pages that may have are tried one by one).
    void hold() { m_held = true; }
    bool isHeld() const { return m_held; }
    // Released and loaded again now, even on a hidden screen.
    void reloadHeld();
    // Released with nothing to bring back: the view was sent to another page meanwhile.
    void release();
    // Released to the rule above: brought back when on view in the active window, or when
    // its window is next shown or activated.
    void resume();

    // How soon after a reload another end counts as repeated (three seconds unless set).
    std::chrono::milliseconds repeatedEndWindow() const { return m_repeatedEndWindow; }
    void setRepeatedEndWindow(std::chrono::milliseconds window) { m_repeatedEndWindow = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void terminated();
    void reloadSoon();
    void reload();

    // The view owns this object, so it outlives it; but its destructor still sends events
    // through the filter once it is no longer a QWebEngineView: those are told apart by
    // address alone, never through the view's type.
    QWebEngineView* m_view;
    const QObject* m_watched;
    bool m_pending = false;
    bool m_held = false;
    QElapsedTimer m_lastReload;
    std::chrono::milliseconds m_repeatedEndWindow{3000};
};

} // namespace platform
