#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <vector>

class QWebEngineView;

namespace platform {

class ContentPage;

// Pages share renderer processes, and a renderer runs the scripts and the layout of all its
// pages on one thread: a page that stops answering (an endless loop, a line of megabytes to
// lay out) stops every page drawn there. The watchdog looks at each renderer now and then;
// one that keeps a processor busy and has not answered for a few seconds is ended, and the
// page that hung it is stopped: its view says so («Страница остановлена: она перестала
// отвечать») and it is not loaded again in this run. The others come back as after any end
// of their renderer (BrowserRecovery).
//
// The page that hung a renderer is the one that was loading or had just loaded, or that the
// reader had just used. When several were, they are loaded again one at a time, and the one
// whose renderer hangs again is stopped.
//
// It also caps each renderer: the kernel ends a renderer before the program when memory
// runs out, and a renderer cannot take more than a share of the machine's memory.
class PageWatchdog final : public QObject {
public:
    static PageWatchdog& instance();

    void add(ContentPage* page);
    // Whether the page may show `url` (a page that hung its renderer is never loaded again);
    // a refused one shows the stopped notice in its view.
    bool mayShow(ContentPage* page, const QUrl& url);
    // Stops the page now: its renderer is ended and its view says the page was stopped.
    void stop(ContentPage* page);
    bool isStopped(const ContentPage* page) const;
    // Pages held to be tried one at a time after a hang shared by several.
    int pagesOnTrial() const { return int(m_trial.size()) + (m_trialPage ? 1 : 0); }

    // How long a busy renderer may leave a question unanswered (3 s unless set).
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    std::chrono::milliseconds deadline() const { return m_deadline; }

    // The text shown in a stopped page's view.
    static QString stoppedText();

private:
    PageWatchdog();

    struct Watched {
        QPointer<ContentPage> page;
        bool loading = false;
        // When its last load finished (on m_clock); -1 once the page is past suspicion.
        qint64 loadedAt = -1;
    };
    struct Renderer {
        quint64 cpu = 0;
        QElapsedTimer sampled;
        // Since when it has kept a processor busy (on m_clock); -1 while it does not.
        qint64 busySince = -1;
        // Since the question still unanswered was asked.
        QElapsedTimer asked;
        quint64 round = 0;
    };

    void tick();
    void ask(qint64 pid, Renderer& r);
    void hung(qint64 pid);
    void endRenderer(qint64 pid);
    void markStopped(ContentPage* page);
    void showNotice(ContentPage* page, bool shown);
    void nextTrial();
    void endTrial();
    void capRenderer(qint64 pid);
    bool suspected(const Watched& w, qint64 busySince) const;
    Watched* find(const ContentPage* page);
    void schedule();

    std::vector<Watched> m_pages;
    std::map<qint64, Renderer> m_renderers;
    QSet<qint64> m_capped;
    QSet<QUrl> m_stoppedUrls;
    QSet<const ContentPage*> m_stopped;
    std::deque<QPointer<ContentPage>> m_trial;
    QPointer<ContentPage> m_trialPage;
    bool m_trialAsked = false;
    QElapsedTimer m_clock;
    QTimer m_tick;
    QTimer m_trialStep;
    // Long enough for a slow school PC laying out a long page on a busy renderer.
    std::chrono::milliseconds m_deadline{5000};
};

} // namespace platform
