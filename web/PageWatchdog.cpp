#include "web/PageWatchdog.h"

#include "web/BrowserRecovery.h"
#include "web/ContentPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

using namespace std::chrono_literals;

// A renderer in an endless loop keeps one processor busy; one that waits for the program
// (a dialog open) or for its turn on a loaded machine does not.
constexpr double kBusyShare = 0.6;
// A page is suspected of what its renderer starts doing this long after its load finished,
// or after the reader's last key or click on it.
constexpr qint64 kSuspicionMs = 2000;
constexpr qint64 kReaderSuspicionMs = 3000;
// On trial, a page that loaded and whose renderer answers this long after is cleared.
constexpr auto kTrialQuiet = 1500ms;
// A trial step that never ends its load gives way to the next.
constexpr auto kTrialLimit = 15s;
constexpr auto kIdleTick = 2000ms;
constexpr auto kBusyTick = 1000ms;

// Processor time a process has used, in clock ticks; nothing once it is gone.
std::optional<quint64> cpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray s = f.read(1024);
    // The command name in brackets may hold blanks and brackets itself.
    const qsizetype close = s.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = s.mid(close + 2).split(' ');
    // After the name: state is the first field, user and system time the 12th and 13th.
    if (fields.size() < 13)
        return std::nullopt;
    bool ok1 = false;
    bool ok2 = false;
    const quint64 user = fields[11].toULongLong(&ok1);
    const quint64 system = fields[12].toULongLong(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    return user + system;
}

// What one renderer may hold in writable memory of its own: a quarter of the machine's,
// at least 1 GiB, at most 2 GiB. A course page needs a small part of it.
rlim_t rendererDataLimit()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const quint64 machine = pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : 0;
    constexpr quint64 gib = quint64(1) << 30;
    return rlim_t(std::clamp<quint64>(machine / 4, gib, 2 * gib));
}

BrowserRecovery* recoveryOf(const ContentPage* page)
{
    QWebEngineView* v = page ? page->watchedView() : nullptr;
    return v ? v->findChild<BrowserRecovery*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QUrl pageAddress(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

// Covers a stopped page's view with the notice, and follows the view's size.
class StoppedNotice final : public QLabel {
public:
    explicit StoppedNotice(QWebEngineView* view)
        : QLabel(PageWatchdog::stoppedText(), view)
    {
        setObjectName(QStringLiteral("pageStopped"));
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral(
            "QLabel#pageStopped { background: #f0f0f0; color: #202020; font-size: 16pt; }"));
        view->installEventFilter(this);
        setGeometry(view->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }
};

} // namespace

QString PageWatchdog::stoppedText()
{
    return QStringLiteral("Страница остановлена: она перестала отвечать");
}

PageWatchdog& PageWatchdog::instance()
{
    static PageWatchdog* watchdog = [] {
        auto* w = new PageWatchdog;
        w->setParent(QCoreApplication::instance());
        return w;
    }();
    return *watchdog;
}

PageWatchdog::PageWatchdog()
{
    m_clock.start();
    m_tick.setTimerType(Qt::CoarseTimer);
    connect(&m_tick, &QTimer::timeout, this, &PageWatchdog::tick);
    m_trialStep.setSingleShot(true);
    // Loaded and quiet a moment: cleared once its renderer answers, which a renderer it hung
    // never does (then the hang is found with the page still on trial).
    connect(&m_trialStep, &QTimer::timeout, this, [this] {
        QPointer<ContentPage> p = m_trialPage;
        // No answer in all that time (a dialog of the page's holds it): the next one.
        if (!p || p->renderProcessPid() <= 0 || m_trialAsked) {
            nextTrial();
            return;
        }
        m_trialAsked = true;
        m_trialStep.start(kTrialLimit);
        p->runJavaScript(QStringLiteral("0"),
            [self = QPointer<PageWatchdog>(this), p, alive = p->aliveToken()](const QVariant&) {
                // The engine answers from the page's destructor too: nothing to ask then.
                if (*alive && self && p && self->m_trialPage == p)
                    self->nextTrial();
            });
    });
}

void PageWatchdog::add(ContentPage* page)
{
    Watched watched;
    watched.page = page;
    m_pages.push_back(watched);
    connect(page, &QWebEnginePage::loadStarted, this, [this, page] {
        if (Watched* w = find(page)) {
            w->loading = true;
            w->loadedAt = -1;
        }
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this, page] {
        if (Watched* w = find(page)) {
            w->loading = false;
            w->loadedAt = m_clock.elapsed();
        }
        if (page == m_trialPage)
            m_trialStep.start(kTrialQuiet);
    });
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, [this](qint64 pid) {
        if (pid > 0)
            capRenderer(pid);
    });
    connect(page, &QObject::destroyed, this, [this, page] {
        std::erase_if(m_pages, [page](const Watched& w) { return !w.page || w.page == page; });
        m_stopped.remove(page);
    });
    if (!m_tick.isActive())
        m_tick.start(kIdleTick);
}

PageWatchdog::Watched* PageWatchdog::find(const ContentPage* page)
{
    const auto it = std::find_if(
        m_pages.begin(), m_pages.end(), [page](const Watched& w) { return w.page == page; });
    return it == m_pages.end() ? nullptr : &*it;
}

bool PageWatchdog::suspected(const Watched& w, qint64 busySince) const
{
    if (!w.page)
        return false;
    const qint64 now = m_clock.elapsed();
    return w.page == m_trialPage || w.loading
        || (w.loadedAt >= 0 && w.loadedAt >= busySince - kSuspicionMs)
        || w.page->sinceInput() <= now - busySince + kReaderSuspicionMs;
}

void PageWatchdog::tick()
{
    QSet<qint64> live;
    for (const Watched& w : m_pages)
        if (w.page && w.page->renderProcessPid() > 0)
            live.insert(w.page->renderProcessPid());
    std::erase_if(m_renderers, [&live](const auto& r) { return !live.contains(r.first); });
    m_capped.intersect(live);
    bool watching = false;
    for (const qint64 pid : std::as_const(live)) {
        capRenderer(pid);
        const std::optional<quint64> cpu = cpuTicks(pid);
        if (!cpu)
            continue;
        Renderer& r = m_renderers[pid];
        if (!r.sampled.isValid()) {
            r.cpu = *cpu;
            r.sampled.start();
            continue;
        }
        const double seconds = double(r.sampled.restart()) / 1000.0;
        static const double perSecond = double(::sysconf(_SC_CLK_TCK));
        const double share = seconds > 0 ? double(*cpu - r.cpu) / perSecond / seconds : 0.0;
        r.cpu = *cpu;
        if (share < kBusyShare) {
            // Not hung, whatever it has not answered yet.
            r.asked.invalidate();
            r.busySince = -1;
            continue;
        }
        watching = true;
        if (r.busySince < 0)
            r.busySince = m_clock.elapsed() - qint64(seconds * 1000);
        if (!r.asked.isValid())
            ask(pid, r);
        else if (r.asked.elapsed() >= m_deadline.count())
            hung(pid);
    }
    m_tick.setInterval(watching || pagesOnTrial() > 0 ? kBusyTick : kIdleTick);
}

void PageWatchdog::ask(qint64 pid, Renderer& r)
{
    r.asked.start();
    const quint64 round = ++r.round;
    QPointer<PageWatchdog> self(this);
    // Any page of the renderer answers for it: its thread is free again.
    for (const Watched& w : m_pages)
        if (w.page && w.page->renderProcessPid() == pid)
            w.page->runJavaScript(QStringLiteral("0"), [self, pid, round](const QVariant&) {
                if (!self)
                    return;
                const auto it = self->m_renderers.find(pid);
                if (it != self->m_renderers.end() && it->second.round == round)
                    it->second.asked.invalidate();
            });
}

void PageWatchdog::hung(qint64 pid)
{
    const qint64 busySince = m_renderers[pid].busySince;
    std::vector<ContentPage*> suspects;
    for (const Watched& w : m_pages)
        if (w.page && w.page->renderProcessPid() == pid && suspected(w, busySince))
            suspects.push_back(w.page);
    // On trial, the page tried is the one new to the renderer.
    if (m_trialPage && m_trialPage->renderProcessPid() == pid)
        suspects = {m_trialPage.data()};
    // The reader's click that set a page going is surer than any trial, which has no click.
    std::vector<ContentPage*> used;
    for (ContentPage* p : suspects)
        if (p->sinceInput() <= m_clock.elapsed() - busySince + kReaderSuspicionMs)
            used.push_back(p);
    if (used.size() == 1)
        suspects = used;
    if (suspects.size() == 1) {
        markStopped(suspects.front());
        // Found: the pages still waiting for their trial come back as after any end.
        endTrial();
    } else {
        // A page whose load had not finished is the likeliest: tried first; then those on view.
        const auto rank = [this](ContentPage* p) {
            const Watched* w = find(p);
            return w && w->loading ? 0 : p->watchedView() && p->watchedView()->isVisible() ? 1 : 2;
        };
        std::stable_sort(suspects.begin(), suspects.end(),
            [&rank](ContentPage* a, ContentPage* b) { return rank(a) < rank(b); });
        for (ContentPage* p : suspects) {
            if (BrowserRecovery* r = recoveryOf(p)) {
                r->hold();
                if (std::find(m_trial.begin(), m_trial.end(), p) == m_trial.end())
                    m_trial.emplace_back(p);
            } else if (p->ownWindow()) {
                // A window of its own is not tried again: it goes.
                p->ownWindow()->deleteLater();
            }
        }
    }
    if (m_trialPage && m_trialPage->renderProcessPid() == pid) {
        m_trialPage = nullptr;
        m_trialStep.stop();
    }
    endRenderer(pid);
    if (!m_trial.empty() && !m_trialPage)
        QTimer::singleShot(300ms, this, &PageWatchdog::nextTrial);
    m_tick.start(kBusyTick);
}

void PageWatchdog::endRenderer(qint64 pid)
{
    m_renderers.erase(pid);
    for (Watched& w : m_pages)
        if (w.page && w.page->renderProcessPid() == pid) {
            w.loading = false;
            w.loadedAt = -1;
        }
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}

void PageWatchdog::stop(ContentPage* page)
{
    const qint64 pid = page->renderProcessPid();
    markStopped(page);
    endTrial();
    if (pid > 0)
        endRenderer(pid);
}

bool PageWatchdog::isStopped(const ContentPage* page) const
{
    return m_stopped.contains(page);
}

void PageWatchdog::markStopped(ContentPage* page)
{
    m_stopped.insert(page);
    for (const QUrl& u : {page->url(), page->requestedUrl()})
        if (!u.isEmpty())
            m_stoppedUrls.insert(pageAddress(u));
    if (page->ownWindow()) {
        page->ownWindow()->deleteLater();
        return;
    }
    if (BrowserRecovery* r = recoveryOf(page))
        r->hold();
    showNotice(page, true);
}

void PageWatchdog::showNotice(ContentPage* page, bool shown)
{
    QWebEngineView* view = page->watchedView();
    if (!view)
        return;
    auto* notice
        = view->findChild<QLabel*>(QStringLiteral("pageStopped"), Qt::FindDirectChildrenOnly);
    if (!shown) {
        if (notice)
            notice->hide();
        return;
    }
    if (!notice)
        notice = new StoppedNotice(view);
    notice->setGeometry(view->rect());
    notice->raise();
    notice->show();
}

bool PageWatchdog::mayShow(ContentPage* page, const QUrl& url)
{
    if (m_stoppedUrls.contains(pageAddress(url))) {
        m_stopped.insert(page);
        showNotice(page, true);
        return false;
    }
    if (m_stopped.remove(page)) {
        showNotice(page, false);
        if (BrowserRecovery* r = recoveryOf(page))
            r->release();
    }
    return true;
}

void PageWatchdog::endTrial()
{
    m_trialStep.stop();
    m_trialPage = nullptr;
    for (const QPointer<ContentPage>& p : std::exchange(m_trial, {}))
        if (BrowserRecovery* r = recoveryOf(p); r && r->isHeld() && !isStopped(p))
            r->resume();
}

void PageWatchdog::nextTrial()
{
    m_trialStep.stop();
    if (m_trialPage) {
        // Loaded and quiet: past suspicion.
        if (Watched* w = find(m_trialPage))
            w->loadedAt = -1;
        m_trialPage = nullptr;
    }
    // The pages the reader has on view first: they are blank until tried.
    std::stable_partition(m_trial.begin(), m_trial.end(), [](const QPointer<ContentPage>& p) {
        return p && p->watchedView() && p->watchedView()->isVisible();
    });
    while (!m_trial.empty()) {
        QPointer<ContentPage> p = m_trial.front();
        m_trial.pop_front();
        BrowserRecovery* r = recoveryOf(p);
        if (!p || !r || isStopped(p) || !r->isHeld())
            continue;
        if (!r->isPending() && p->renderProcessPid() > 0) {
            // The end of its renderer has not been heard yet.
            m_trial.push_front(p);
            QTimer::singleShot(100ms, this, &PageWatchdog::nextTrial);
            return;
        }
        m_trialPage = p;
        m_trialAsked = false;
        m_trialStep.start(kTrialLimit);
        r->reloadHeld();
        return;
    }
}

void PageWatchdog::capRenderer(qint64 pid)
{
    if (m_capped.contains(pid))
        return;
    m_capped.insert(pid);
    // When memory runs out, the kernel ends the renderer, never the program: the program
    // brings its pages back.
    QFile score(QStringLiteral("/proc/%1/oom_score_adj").arg(pid));
    if (score.open(QIODevice::WriteOnly))
        score.write("1000");
    const rlimit limit{rendererDataLimit(), rendererDataLimit()};
    ::prlimit(pid_t(pid), RLIMIT_DATA, &limit, nullptr);
}

} // namespace platform
