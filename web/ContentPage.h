#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWidget>

class QWebEngineView;

namespace platform {

class BrowserComforts;

// Course pages are untrusted: they come on a stick from anywhere and load unasked. Every
// request of every view passes here. A local file is served only from inside a content
// folder a view was opened on, found as the course's own system found names (letter case
// ignored, windows-1251 links); nothing goes to the network.
class ContentInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Pages may read what lies inside `root` from now on.
    static void allowRoot(const QByteArray& root);
    // The allowed folder that holds `path`, by its spelling; empty when none does.
    static QByteArray rootOf(const QByteArray& path);
};

// The page of every browser view: what a click on a link does, new windows, and the page's
// own dialogs.
//  - A local page or picture shows in the view, a PDF in the engine's PDF viewer; any other
//    document goes to the desktop's registered program; a program or script is refused.
//  - An external address (http, https, mailto) goes to the desktop's browser or mail
//    program, and only when the reader clicked: a page's script cannot go there itself.
//  - A new window (target="_blank", window.open) of a local page is a window of its own;
//    of an external address, the desktop's browser.
//  - alert, confirm and prompt are message boxes over the view's screen; a hidden screen's
//    alert waits until the screen is shown, its questions are declined.
class ContentPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ContentPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // The view whose input counts as the reader's; set when the page is put in it.
    void watchInput(QWebEngineView* view);
    // Whether the reader pressed a key or a button on the view just now, so that what the
    // page does next is their doing.
    bool readerActed() const;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
        const QString& defaultValue, QString* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PageWindow;
    QWidget* screen() const;
    bool onView() const;
    void showPendingAlert();

    QPointer<QWebEngineView> m_view;
    QElapsedTimer m_lastInput;
    // A page made for a new window: its opener's reader acted when it was asked for.
    bool m_openedByReader = false;
    class PageWindow* m_window = nullptr;
    QStringList m_pendingAlerts;
};

// A local page opened in a new window: a window of its own, titled by its page, with the
// reading comforts of the viewers; its close box closes it for good.
class PageWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PageWindow(QWidget* opener);
    ~PageWindow() override;
    ContentPage* page() const { return m_page; }
    QWebEngineView* view() const { return m_view; }
    BrowserComforts* comforts() const { return m_comforts; }
    // Shown at its first local page, once the opener's screen is on view.
    void showWhenReady();

private:
    QPointer<QWidget> m_opener;
    QWebEngineView* m_view;
    ContentPage* m_page;
    BrowserComforts* m_comforts;
};

// The Russian title every page dialog has.
QString pageDialogTitle();

} // namespace platform
