#pragma once

#include <memory>

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWidget>
#include <optional>

class QDialog;
class QMessageBox;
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
//  - An external address (http, https, mailto, ftp) goes to the desktop's browser or mail
//    program only from the reader's own activation of a link to it (a click, or Enter, on
//    the link under the pointer or with the focus), and only once the reader has said so
//    in a box that shows the whole address. A page's script cannot go there itself: not by
//    a click of its own on a link, not by a new window, not in answer to a key.
//  - A new window (target="_blank", window.open) of a local page is a window of its own;
//    of an external address, as a link to it. As with a browser's pop-up blocker, a
//    page opens one only in answer to the reader's click, and only a few are open at once.
//  - alert, confirm and prompt are boxes over the view's screen that hold neither the screen
//    nor the program: the reader may leave the screen (which answers the box) or the
//    program. From the third box on, a box offers to show the page's messages no more. A
//    hidden screen's first alert waits until the screen is shown; its other alerts are let
//    go and its questions declined at once. A page that raises boxes without end is stopped.
class ContentPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ContentPage(QWebEngineProfile* profile, QObject* parent = nullptr);
    ~ContentPage() override;
    // False once the page is being destroyed, for answers that come after that.
    std::shared_ptr<const bool> aliveToken() const { return m_alive; }

    // The view whose input counts as the reader's; set when the page is put in it.
    void watchInput(QWebEngineView* view);
    // Whether the reader pressed a key or a button on the view just now, so that what the
    // page does next is their doing.
    bool readerActed() const;
    // Milliseconds since the reader's last key or button on the view (very many if none).
    qint64 sinceInput() const;
    QWebEngineView* watchedView() const;
    // The window of its own that the page was opened in (window.open), if it was.
    QWidget* ownWindow() const;

    // Boxes shown from the page's present document.
    int dialogsShown() const { return m_dialogs; }
    // The reader asked to see no more of the page's messages.
    bool isMuted() const { return m_muted; }
    // Open windows of their own a page may have at once, all pages together.
    static constexpr int kMostWindows = 3;
    // Whether a navigation to `url` is the reader's own activation of a link to it, just
    // now: a click or Enter while that link was under the pointer or had the focus. Each
    // activation answers yes once.
    bool takeLinkActivation(const QUrl& url);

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
    // A dialog answered without a box (muted, or from a hidden screen): true. A page that
    // raises them without end is stopped.
    bool answerAtOnce();
    void letGo();
    // Shows the box over the screen without holding it, until it is answered, the screen is
    // hidden, the renderer ends or the program ends; false unless the reader answered it.
    bool runDialog(QDialog& box);
    void offerMute(QMessageBox& box);
    // A click (or Enter) on the view just now that has not opened a window yet.
    bool takeClick();

    void activateLink(std::optional<QPointF> at);
    void askToOpen(const QUrl& address);

    QPointer<QWebEngineView> m_view;
    QElapsedTimer m_lastInput;
    // The link under the pointer or with the focus, as the engine tells it; and when the
    // reader last clicked or pressed Enter, and on which link.
    QUrl m_pointedLink;
    QUrl m_activatedLink;
    QElapsedTimer m_linkActivation;
    quint64 m_activations = 0;
    // A link's address whose navigation came before the page said what was activated.
    QUrl m_pendingAddress;
    // A page made for a new window: its opener's reader acted when it was asked for.
    bool m_openedByReader = false;
    class PageWindow* m_window = nullptr;
    std::optional<QString> m_pendingAlert;
    int m_dialogs = 0;
    bool m_muted = false;
    QUrl m_dialogsOf;
    // Dialogs answered at once lately, counted from m_burst.
    QElapsedTimer m_burst;
    int m_burstCount = 0;
    QElapsedTimer m_lastClick;
    bool m_clickTaken = false;
    // False from the moment this page is destroyed: the engine answers pending scripts
    // from its own destructor, when this is no longer a ContentPage.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// A local page opened in a new window: a window of its own, titled by its page, with the
// reading comforts of the viewers; its close box closes it for good.
class PageWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PageWindow(QWidget* opener);
    ~PageWindow() override;
    QWidget* opener() const { return m_opener; }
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
