#include "web/ContentPage.h"

#include "core/desktop/Application.h"
#include "core/desktop/DocumentOpener.h"
#include "files/AuthorPaths.h"
#include "files/ContentNames.h"
#include "files/FileKinds.h"
#include "files/PageCharset.h"
#include "files/SlideExport.h"
#include "web/AddressQuestion.h"
#include "web/BrowserComforts.h"
#include "web/BrowserView.h"
#include "web/Demonstrations.h"
#include "web/PageWatchdog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMutex>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>
#include <limits>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

namespace {
// Off by default: QT_LOGGING_RULES='textbook.*=true' shows what a course met.
Q_LOGGING_CATEGORY(lcWeb, "textbook.web", QtCriticalMsg)

// Input on a view this recent makes what its page does next the reader's doing, as a
// browser's user activation does.
constexpr qint64 kReaderActionMs = 3000;
// A click this recent may open a window, as a browser's pop-up blocker allows.
constexpr qint64 kClickOpensMs = 1000;
// Dialogs answered at once this many times within a window of this length: the page raises
// them in a loop, which holds its renderer as surely as an endless loop does.
constexpr int kMostAnsweredAtOnce = 50;
constexpr qint64 kAnsweredAtOnceWindowMs = 2000;
// How late after a click the engine may tell of the link under the pointer.
constexpr qint64 kLateLinkMs = 500;

QBasicMutex rootsLock;
std::vector<QByteArray>& allowedRoots()
{
    static std::vector<QByteArray> roots;
    return roots;
}

bool exists(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0;
}

bool isExternal(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("ftp");
}

bool isNetwork(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ws") || scheme == QLatin1String("wss")
        || scheme == QLatin1String("ftp");
}

// Where a page may still go that is no file: a blank page, what the page made itself, and
// the engine's PDF viewer (an extension).
bool isEngineOwn(const QString& scheme)
{
    return scheme == QLatin1String("about") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob") || scheme == QLatin1String("chrome-extension");
}

// The file a local URL stands for inside its content folder, found as the course's system
// found names; nothing when it is missing or outside every content folder.
std::optional<QByteArray> contentFile(const QUrl& url)
{
    const QByteArray path = files::localPath(url);
    const QByteArray root = ContentInterceptor::rootOf(path);
    if (root.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> found;
    if (exists(path))
        found = path;
    else
        found = files::resolveContentPath(root, path.mid(root.size()));
    if (!found || !files::isInside(root, *found))
        return std::nullopt;
    return found;
}

// The course folder a page lies in: the outermost allowed folder that holds it, where an
// author's "C:\Курс\..." begins; for a page in none (a new window's first address), the
// outermost allowed folder of all.
QByteArray courseRootOf(const QByteArray& page)
{
    QMutexLocker lock(&rootsLock);
    QByteArray best;
    QByteArray any;
    for (const QByteArray& r : allowedRoots()) {
        if (any.isEmpty() || r.size() < any.size())
            any = r;
        const bool holds = page == r || page.startsWith(r.endsWith('/') ? r : r + '/');
        if (holds && (best.isEmpty() || r.size() < best.size()))
            best = r;
    }
    return best.isEmpty() ? any : best;
}

// The course's own copy of a file on the author's disk that a page links to.
std::optional<QByteArray> authorFile(const files::AuthorPath& path, const QUrl& page)
{
    const QByteArray root = courseRootOf(files::localPath(page));
    if (root.isEmpty())
        return std::nullopt;
    auto found = files::resolveAuthorPath(root, path);
    if (!found || !files::isInside(root, *found))
        return std::nullopt;
    return found;
}

// A page's own address for a local file beside `page`, found in the course; nothing for an
// address of another scheme or from the top of the disk.
std::optional<QByteArray> besidePage(const QByteArray& root, const QByteArray& page, QByteArray src)
{
    src = src.trimmed();
    for (const char end : {'#', '?'})
        if (const qsizetype at = src.indexOf(end); at >= 0)
            src.truncate(at);
    if (src.isEmpty() || src.startsWith('/') || src.contains(':'))
        return std::nullopt;
    const QByteArray folder = page.left(page.lastIndexOf('/') + 1).mid(root.size());
    auto found = files::resolveEncodedPath(root, folder + src.replace('\\', '/'));
    if (!found || !files::isInside(root, *found)
        || files::fileKind(*found) != files::FileKind::Page)
        return std::nullopt;
    return found;
}

// The course's pages a frameset's frames or a page's iframes may show: theirs at first, and
// those the links of those pages open, a bounded number.
std::vector<QByteArray> framePages(const QByteArray& page)
{
    constexpr size_t kMaxPages = 100;
    const QByteArray root = ContentInterceptor::rootOf(page);
    std::vector<QByteArray> pages;
    if (root.isEmpty())
        return pages;
    for (const QByteArray& src : Demonstrations::frameSources(page))
        if (auto found = besidePage(root, page, src))
            pages.push_back(*found);
    const size_t frames = pages.size();
    for (size_t i = 0; i < frames; ++i)
        for (const QByteArray& src : Demonstrations::linkSources(pages[i])) {
            if (pages.size() >= kMaxPages)
                return pages;
            if (auto found = besidePage(root, pages[i], src);
                found && std::find(pages.begin(), pages.end(), *found) == pages.end())
                pages.push_back(*found);
        }
    return pages;
}

QString notInCourse(const files::AuthorPath& path)
{
    return QStringLiteral("Ссылка ведёт на файл «%1» на диске компьютера, на котором курс "
                          "создавался. Такого файла нет в папке курса, поэтому учебник не "
                          "может его показать.")
        .arg(path.shown());
}

QString notInCoursePage(const files::AuthorPath& path)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Файла нет в курсе</title>"
                          "</head><body style=\"font-family: sans-serif; margin: 2em\">"
                          "<h2>Файла нет в курсе</h2><p>%1</p></body></html>")
        .arg(notInCourse(path).toHtmlEscaped());
}

// The engine loads content handed to it up to this size.
constexpr qint64 kMaxContent = qint64(2) * 1024 * 1024;

// The bytes of a page converted to UTF-8 that still declares windows-1251; empty for any
// other page.
QByteArray convertedPage(const QByteArray& path)
{
    QFile f(files::textPath(path));
    if (f.size() > kMaxContent || !f.open(QIODevice::ReadOnly))
        return {};
    // Most pages declare no windows-1251 at all: their head is all that is read.
    QByteArray bytes = f.read(4096);
    if (!bytes.contains("1251"))
        return {};
    bytes += f.read(kMaxContent);
    return files::hasStaleWindows1251Meta(bytes) ? bytes : QByteArray();
}

// The slides of a slide show's web export, for its notice page for other browsers; nothing
// for any other page, or where the course lacks the slides.
std::optional<QUrl> slideExportSlides(const QByteArray& path, const QUrl& url)
{
    QFile f(files::textPath(path));
    if (f.size() > files::kMaxSlideExportNotice || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QByteArray> href = files::slideExportSlides(f.readAll());
    if (!href)
        return std::nullopt;
    // Its bytes as written, in the page's charset: the views find the name as they find links.
    const QUrl slides = url.resolved(QUrl::fromEncoded(href->toPercentEncoding("/#%")));
    if (!slides.isLocalFile() || !contentFile(slides))
        return std::nullopt;
    return slides;
}

QString fileName(const QByteArray& path)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return files::isValidUtf8(name) ? QString::fromUtf8(name)
                                    : QString::fromUtf8(files::windows1251ToUtf8(name));
}

// A page dialog wide enough for its title to show whole in the title bar.
void fitTitle(QWidget* box)
{
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 300px; }"));
}

// Calls back once the widget gets an event of the type (shown, activated).
class EventWatcher final : public QObject {
public:
    EventWatcher(QWidget* w, QEvent::Type type, std::function<void()> then)
        : QObject(w)
        , m_type(type)
        , m_then(std::move(then))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type && m_then) {
            auto then = std::move(m_then);
            m_then = nullptr;
            // Once the event has been handled to its end.
            QTimer::singleShot(0, parent(), std::move(then));
            deleteLater();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_then;
};

// Calls back when the widget is hidden, for as long as this object lives.
class HideWatcher final : public QObject {
public:
    HideWatcher(QWidget* w, std::function<void()> then)
        : m_then(std::move(then))
    {
        if (w)
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_then();
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

QString pageDialogTitle()
{
    return QStringLiteral("Сообщение веб-страницы");
}

void ContentInterceptor::allowRoot(const QByteArray& root)
{
    if (root.isEmpty())
        return;
    QMutexLocker lock(&rootsLock);
    auto& roots = allowedRoots();
    if (std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(root);
}

QByteArray ContentInterceptor::rootOf(const QByteArray& path)
{
    QMutexLocker lock(&rootsLock);
    QByteArray best;
    for (const QByteArray& r : allowedRoots()) {
        const bool holds = path == r || path.startsWith(r.endsWith('/') ? r : r + '/');
        if (holds && r.size() > best.size())
            best = r;
    }
    return best;
}

void ContentInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("file")) {
        const QByteArray path = files::localPath(url);
        // The players of the demonstrations: read by pages, never shown as one.
        if (Demonstrations::isPart(path)) {
            const auto type = info.resourceType();
            if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame
                || type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
                info.block(true);
            return;
        }
        const QByteArray root = rootOf(path);
        if (!root.isEmpty() && exists(path)) {
            // A link inside the folder may still point out of it.
            if (!files::isInside(root, path)) {
                qCInfo(lcWeb) << "refused, a link out of the content folder:" << url.toString();
                info.block(true);
            }
            return;
        }
        if (const auto found = root.isEmpty() ? std::nullopt : contentFile(url)) {
            info.redirect(files::fileUrl(*found));
            return;
        }
        // A file on the author's disk: the course's copy of it.
        if (const auto author = files::authorPath(url)) {
            if (const auto found = authorFile(*author, info.firstPartyUrl())) {
                info.redirect(files::fileUrl(*found));
            } else {
                qCInfo(lcWeb) << "refused, on the author's disk, not in the course:"
                              << url.toString();
                info.block(true);
            }
            return;
        }
        // Missing: the view shows its own error page.
        if (root.isEmpty()) {
            qCInfo(lcWeb) << "refused, outside the content folder:" << url.toString();
            info.block(true);
        } else {
            qCInfo(lcWeb) << "no such file:" << url.toString();
        }
        return;
    }
    if (isNetwork(scheme)) {
        qCInfo(lcWeb) << "refused, the network:" << url.toString();
        info.block(true);
    }
}

ContentPage::ContentPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    PageWatchdog::instance().add(this);
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            qCInfo(lcWeb) << "page did not load:" << url().toString();
    });
    // A page's counts of boxes are its document's: another document starts afresh.
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        const QUrl address = url.adjusted(QUrl::RemoveFragment);
        if (address == m_dialogsOf)
            return;
        m_dialogsOf = address;
        m_dialogs = 0;
        m_muted = false;
    });
    // The engine tells the link under the pointer, and the one that takes the focus. It may
    // tell of the link a click pressed only just after the click: the pointer came onto the
    // link and pressed it at once.
    connect(this, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        m_pointedLink = QUrl(url);
        if (m_activatedLink.isEmpty() && m_linkActivation.isValid()
            && m_linkActivation.elapsed() < kLateLinkMs)
            m_activatedLink = m_pointedLink;
    });
}

QWebEngineView* ContentPage::watchedView() const
{
    return m_view;
}

QWidget* ContentPage::ownWindow() const
{
    return m_window;
}

void ContentPage::watchInput(QWebEngineView* view)
{
    m_view = view;
    view->installEventFilter(this);
    for (QObject* child : view->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
}

qint64 ContentPage::sinceInput() const
{
    return m_lastInput.isValid() ? m_lastInput.elapsed() : std::numeric_limits<qint64>::max() / 2;
}

bool ContentPage::readerActed() const
{
    return m_lastInput.isValid() && m_lastInput.elapsed() < kReaderActionMs;
}

void ContentPage::activateLink(std::optional<QPointF> at)
{
    m_activatedLink = m_pointedLink;
    m_pendingAddress.clear();
    m_linkActivation.start();
    const quint64 activation = ++m_activations;
    // The engine tells of the link under the pointer only when that changes, so not again
    // for a pointer that stayed on a link while a box was over the view. The page itself
    // says what is under the click, or has the focus, in a world of the program's own that
    // the page's scripts cannot change.
    const QString element = at ? QStringLiteral("document.elementFromPoint(%1, %2)")
                                     .arg(at->x() / zoomFactor())
                                     .arg(at->y() / zoomFactor())
                               : QStringLiteral("document.activeElement");
    ContentPage* self = this;
    runJavaScript(QStringLiteral("(() => { const e = %1; const a = e && e.closest('a[href], "
                                 "area[href]'); return a ? a.href : ''; })()")
                      .arg(element),
        QWebEngineScript::ApplicationWorld,
        [self, alive = m_alive, activation](const QVariant& href) {
            if (!*alive || activation != self->m_activations || href.toString().isEmpty())
                return;
            const QUrl link(href.toString());
            if (self->m_activatedLink.isEmpty())
                self->m_activatedLink = link;
            // The link's navigation came first and waits for this answer.
            if (self->m_pendingAddress == link && self->takeLinkActivation(link))
                self->askToOpen(link);
        });
}

ContentPage::~ContentPage()
{
    *m_alive = false;
}

bool ContentPage::takeLinkActivation(const QUrl& url)
{
    const bool activated = m_linkActivation.isValid()
        && m_linkActivation.elapsed() < kReaderActionMs && !url.isEmpty() && m_activatedLink == url;
    if (activated)
        m_linkActivation.invalidate();
    return activated;
}

bool ContentPage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine makes the widget that takes the input when it needs one.
        if (watched == m_view) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        m_lastInput.start();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_lastClick.start();
                m_clickTaken = false;
                activateLink(std::nullopt);
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        m_lastInput.start();
        m_lastClick.start();
        m_clickTaken = false;
        // A link follows on the release of the left button, or of the middle one (a new
        // window).
        if (const auto* mouse = static_cast<QMouseEvent*>(event);
            mouse->button() & (Qt::LeftButton | Qt::MiddleButton))
            activateLink(mouse->position());
        break;
    default:
        break;
    }
    return false;
}

QWidget* ContentPage::screen() const
{
    return m_view ? m_view->window() : nullptr;
}

bool ContentPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const QString scheme = url.scheme();
    const bool byReader = readerActed() || m_openedByReader;
    const bool clicked = type == NavigationTypeLinkClicked || m_window;
    if (isExternal(scheme)) {
        // Only the reader's own activation of a link leaves the textbook, and only once they
        // have seen the address; a script's own attempt goes nowhere.
        if (clicked && takeLinkActivation(url))
            askToOpen(url);
        else if (clicked && !m_window)
            // Decided once the page has said what the reader's click or Enter was on.
            m_pendingAddress = url;
        if (m_window)
            m_window->deleteLater();
        return false;
    }
    const std::optional<files::AuthorPath> author = files::authorPath(url);
    std::optional<QByteArray> file = contentFile(url);
    if (!file && author) {
        file = authorFile(*author, this->url());
        if (!file) {
            // The reader learns which file the author linked, and that the course lacks it.
            if (isMainFrame)
                QTimer::singleShot(0, this, [this, html = notInCoursePage(*author)] {
                    setHtml(html);
                    if (m_window)
                        m_window->showWhenReady();
                });
            else if (clicked && byReader && Application::exists())
                Application::instance().report(notInCourse(*author));
            return false;
        }
        if (scheme != QLatin1String("file")) {
            // "C:\..." is no file address to the engine: the course's copy is loaded instead.
            if (isMainFrame)
                QTimer::singleShot(0, this, [this, to = files::fileUrl(*file)] { setUrl(to); });
            return false;
        }
    }
    if (scheme != QLatin1String("file"))
        return isEngineOwn(scheme);

    // A page that hung its renderer is not loaded again.
    if (isMainFrame && !PageWatchdog::instance().mayShow(this, url)) {
        if (m_window)
            m_window->deleteLater();
        return false;
    }
    // Nothing outside the content is shown, handed over or run.
    if (!file
        && (ContentInterceptor::rootOf(files::localPath(url)).isEmpty()
            || exists(files::localPath(url)))) {
        if (m_window)
            m_window->deleteLater();
        return false;
    }
    // A missing file: the view shows its own error page.
    const files::FileKind kind = file ? files::fileKind(*file) : files::FileKind::Page;
    // A new page starts without the reader's activation, as in a browser: what they did on
    // the page before is not its doing.
    if (isMainFrame && (kind == files::FileKind::Page || kind == files::FileKind::Pdf)) {
        m_lastInput.invalidate();
        m_linkActivation.invalidate();
    }
    switch (kind) {
    case files::FileKind::Page:
        if (file)
            Demonstrations::prepare(this, *file, isMainFrame,
                isMainFrame ? framePages(*file) : std::vector<QByteArray>());
        if (isMainFrame && file) {
            // The notice an exported slide show shows other browsers: its slides instead.
            if (const std::optional<QUrl> slides = slideExportSlides(*file, url)) {
                QTimer::singleShot(0, this, [this, to = *slides] { setUrl(to); });
                return false;
            }
            // Served as UTF-8, which outranks the page's stale declaration; relative links
            // and pictures still resolve against its own address.
            if (QByteArray bytes = convertedPage(*file); !bytes.isEmpty()) {
                QTimer::singleShot(0, this, [this, bytes = std::move(bytes), url] {
                    setContent(bytes, QStringLiteral("text/html;charset=utf-8"), url);
                    if (m_window)
                        m_window->showWhenReady();
                });
                return false;
            }
        }
        [[fallthrough]];
    case files::FileKind::Pdf:
        if (m_window)
            m_window->showWhenReady();
        return true;
    case files::FileKind::Refused:
        if (isMainFrame && clicked && byReader && Application::exists())
            Application::instance().report(
                QStringLiteral("Файл «%1» — программа или сценарий. Учебник не запускает "
                               "программы из материалов курса")
                    .arg(fileName(*file)));
        break;
    case files::FileKind::Document:
        if (isMainFrame && clicked && byReader && Application::exists())
            Application::instance().documents().open(files::textPath(*file));
        break;
    }
    if (m_window)
        m_window->deleteLater();
    return false;
}

bool ContentPage::takeClick()
{
    if (!m_lastClick.isValid() || m_lastClick.elapsed() >= kClickOpensMs || m_clickTaken)
        return false;
    m_clickTaken = true;
    return true;
}

// As a browser's pop-up blocker: a window only in answer to a click, one for each click,
// and a few at once; the page's window.open gets nothing otherwise.
QWebEnginePage* ContentPage::createWindow(WebWindowType)
{
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<PageWindow*>(w))
            ++open;
    if (open >= kMostWindows || !takeClick())
        return nullptr;
    auto* window = new PageWindow(screen());
    window->page()->m_openedByReader = true;
    // A link the reader activated that opens a window: the window's page has the activation.
    window->page()->m_activatedLink = m_activatedLink;
    window->page()->m_linkActivation = std::exchange(m_linkActivation, QElapsedTimer());
    return window->page();
}

void ContentPage::askToOpen(const QUrl& address)
{
    // Over the screen the reader clicked on: a new window's page is never shown itself.
    QWidget* over = m_window ? m_window->opener() : screen();
    if (!over || !Application::exists())
        return;
    askToOpenAddress(over, address, [address] {
        if (Application::exists())
            Application::instance().documents().openAddress(address);
    });
}

bool ContentPage::onView() const
{
    const QWidget* w = screen();
    return w && w->isVisible();
}

// The pages share one renderer process, and a page's dialog holds that process until it is
// answered: a box that waited for a hidden screen would stop every page of the program. So
// a hidden screen's first alert lets its page go on at once, and its box waits for the
// screen; the page's later alerts until then are let go, its questions declined.
void ContentPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    QWidget* w = screen();
    if (answerAtOnce())
        return;
    if (!onView()) {
        if (m_pendingAlert) {
            letGo();
            return;
        }
        m_pendingAlert = msg;
        // In front of its screen: once the screen has been shown and made active, so that it
        // is not drawn over the box.
        new EventWatcher(w, QEvent::WindowActivate, [self = QPointer<ContentPage>(this)] {
            if (self)
                self->showPendingAlert();
        });
        return;
    }
    QMessageBox box(QMessageBox::Information, pageDialogTitle(), msg, QMessageBox::Ok, w);
    box.setObjectName(QStringLiteral("pageDialog"));
    fitTitle(&box);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    offerMute(box);
    runDialog(box);
}

bool ContentPage::answerAtOnce()
{
    const bool ending = Application::exists() && Application::instance().isTerminating();
    if (screen() && !m_muted && !ending && !PageWatchdog::instance().isStopped(this))
        return false;
    letGo();
    return true;
}

void ContentPage::letGo()
{
    if (!m_burst.isValid() || m_burst.elapsed() > kAnsweredAtOnceWindowMs) {
        m_burst.start();
        m_burstCount = 0;
    }
    if (++m_burstCount == kMostAnsweredAtOnce)
        // Not from inside the engine's own call.
        QTimer::singleShot(0, this, [this] { PageWatchdog::instance().stop(this); });
}

void ContentPage::offerMute(QMessageBox& box)
{
    if (m_dialogs >= 2)
        box.setCheckBox(
            new QCheckBox(QStringLiteral("Больше не показывать сообщения этой страницы")));
}

bool ContentPage::runDialog(QDialog& box)
{
    ++m_dialogs;
    // Modeless: the screen's back button and the main menu's «Выход» still work.
    box.setWindowModality(Qt::NonModal);
    bool answered = false;
    QEventLoop loop;
    connect(&box, &QDialog::finished, &loop, [&] { loop.quit(); });
    connect(&box, &QDialog::accepted, &loop, [&] { answered = true; });
    connect(&box, &QDialog::rejected, &loop, [&] { answered = true; });
    const auto decline = [&box, &answered] {
        if (box.isVisible()) {
            box.done(QDialog::Rejected);
            answered = false;
        }
    };
    connect(this, &QWebEnginePage::renderProcessTerminated, &box, decline);
    if (Application::exists())
        connect(&Application::instance(), &Application::terminateRequested, &box, decline);
    const HideWatcher hidden(screen(), decline);
    box.show();
    box.raise();
    box.activateWindow();
    loop.exec();
    if (const auto* box2 = qobject_cast<QMessageBox*>(&box))
        if (box2->checkBox() && box2->checkBox()->isChecked())
            m_muted = true;
    if (auto* mute = box.findChild<QCheckBox*>(QStringLiteral("mute")))
        if (mute->isChecked())
            m_muted = true;
    return answered;
}

void ContentPage::showPendingAlert()
{
    if (!m_pendingAlert || !screen())
        return;
    const QString msg = *std::exchange(m_pendingAlert, std::nullopt);
    if (m_muted)
        return;
    auto* box = new QMessageBox(
        QMessageBox::Information, pageDialogTitle(), msg, QMessageBox::Ok, screen());
    box->setObjectName(QStringLiteral("pageDialog"));
    fitTitle(box);
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    offerMute(*box);
    ++m_dialogs;
    connect(box, &QDialog::finished, this, [this, box] {
        if (box->checkBox() && box->checkBox()->isChecked())
            m_muted = true;
    });
    box->setWindowModality(Qt::NonModal);
    box->show();
}

// A question from a hidden screen's page cannot wait for its answer (see above): it is
// taken as declined, as if the reader had pressed "Отмена".
bool ContentPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    if (answerAtOnce())
        return false;
    if (!onView()) {
        letGo();
        return false;
    }
    QMessageBox box(QMessageBox::Question, pageDialogTitle(), msg,
        QMessageBox::Ok | QMessageBox::Cancel, screen());
    box.setObjectName(QStringLiteral("pageDialog"));
    fitTitle(&box);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    offerMute(box);
    return runDialog(box) && box.clickedButton() == box.button(QMessageBox::Ok);
}

bool ContentPage::javaScriptPrompt(
    const QUrl&, const QString& msg, const QString& defaultValue, QString* result)
{
    if (answerAtOnce())
        return false;
    if (!onView()) {
        letGo();
        return false;
    }
    QDialog dialog(screen());
    dialog.setObjectName(QStringLiteral("pageDialog"));
    dialog.setWindowTitle(pageDialogTitle());
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(msg, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* edit = new QLineEdit(defaultValue, &dialog);
    layout->addWidget(edit);
    if (m_dialogs >= 2) {
        auto* mute = new QCheckBox(
            QStringLiteral("Больше не показывать сообщения этой страницы"), &dialog);
        mute->setObjectName(QStringLiteral("mute"));
        layout->addWidget(mute);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (!runDialog(dialog) || dialog.result() != QDialog::Accepted)
        return false;
    *result = edit->text();
    return true;
}

PageWindow::PageWindow(QWidget* opener)
    : QWidget(opener, Qt::Window)
    , m_opener(opener)
    , m_view(new QWebEngineView(this))
    , m_page(new ContentPage(BrowserEngine::profile(), m_view))
{
    setObjectName(QStringLiteral("pageWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_page->m_window = this;
    m_view->setPage(m_page);
    m_page->watchInput(m_view);
    m_comforts = new BrowserComforts(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    // A page that closes itself (window.close()) closes its window.
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    const QScreen* s = opener ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect frame(0, 0, area.width() * 4 / 5, area.height() * 4 / 5);
    frame.moveCenter(area.center());
    setGeometry(frame);
    // window.open(url, '', 'width=420,height=300'): the size the page asks for, in its own
    // pixels at the view's zoom, and where it asks, kept on the display.
    connect(
        m_page, &QWebEnginePage::geometryChangeRequested, this, [this, area](const QRect& asked) {
            if (asked.width() <= 0 || asked.height() <= 0)
                return;
            const qreal zoom = m_view->zoomFactor();
            QRect wanted(
                QPoint(0, 0), (QSizeF(asked.size()) * zoom).toSize().boundedTo(area.size()));
            if (asked.topLeft().isNull())
                wanted.moveCenter(area.center());
            else
                wanted.moveTopLeft(area.topLeft() + asked.topLeft());
            wanted.moveLeft(qBound(area.left(), wanted.left(), area.right() - wanted.width() + 1));
            wanted.moveTop(qBound(area.top(), wanted.top(), area.bottom() - wanted.height() + 1));
            setGeometry(wanted);
        });
}

PageWindow::~PageWindow()
{
    // As in a browser view: the comforts act on the page, the page goes before its profile.
    delete m_comforts;
    delete m_page;
}

void PageWindow::showWhenReady()
{
    if (isVisible())
        return;
    if (!m_opener || m_opener->isVisible()) {
        show();
        raise();
        activateWindow();
        return;
    }
    QPointer<PageWindow> self(this);
    new EventWatcher(m_opener, QEvent::Show, [self] {
        if (self)
            self->showWhenReady();
    });
}

} // namespace platform
