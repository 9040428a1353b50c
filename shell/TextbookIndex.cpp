/*
 * Gathers the textbook's pages and slide shows, indexes them on a pool thread once the menu is
 * shown, then answers queries and opens a chosen match. Queries given with a callback run one
 * after another on a pool of their own, and results return to the application's thread through
 * queued calls. Listing results also remembers, for each page, the word to look for in it. Opening
 * a match brings the page into its screen's browser view, waits for the load and finds that word
 * there. Until the index is taken, queries find nothing.
 */
#include "shell/TextbookIndex.h"

#include "core/desktop/Application.h"
#include "core/startup/ScreenRegistry.h"
#include "files/ContentFiles.h"
#include "files/ContentNames.h"
#include "screens/ContentPath.h"
#include "screens/TextbookPages.h"
#include "screens/Unit16.h"
#include "web/BrowserComforts.h"
#include "web/BrowserFind.h"
#include "web/BrowserView.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWebEngineView>
#include <memory>

namespace {
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The lecture theses' topic captions, as their clicks would open each topic.
// clang-format off
constexpr void (TForm16::*kTopicClicks[])() = {
    &TForm16::Label1Click, &TForm16::Label2Click, &TForm16::Label3Click, &TForm16::Label4Click,
    &TForm16::Label5Click, &TForm16::Label6Click, &TForm16::Label7Click, &TForm16::Label8Click,
    &TForm16::Label9Click, &TForm16::Label10Click, &TForm16::Label11Click,
};
// clang-format on

// A page that has only just come on view finds nothing yet: the find is asked again a few
// times while it answers with none.
constexpr int kFindTries = 10;
constexpr int kFindRetryMs = 150;

// Each try asks the bar once and, when nothing is found, starts the next after a pause. Ten tries
// make nine pauses, 9 × 150 = 1350 ms besides the finds themselves.
void findWhenShown(platform::BrowserFindBar* bar, const QString& word, int tries)
{
    QPointer<platform::BrowserFindBar> guard(bar);
    // The context of the connection: deleting it ends this try's connection, which would else
    // answer to every later find in the bar.
    auto* once = new QObject(bar);
    QObject::connect(bar, &platform::BrowserFindBar::searched, once,
        [guard, word, tries, once](int matches, int) {
            once->deleteLater();
            if (matches > 0 || tries <= 1 || !guard)
                return;
            // A bar hidden or given other text during the pause means the reader has moved on, and
            // the retries end.
            QTimer::singleShot(kFindRetryMs, guard, [guard, word, tries] {
                if (guard && guard->isVisible() && guard->field()->text() == word)
                    findWhenShown(guard, word, tries - 1);
            });
        });
    bar->findInPage(word);
}

// Shows the page in the frame of that name, wherever it lies among the frameset's frames.
QString frameScript(const QString& frame, const QUrl& page)
{
    // Written as a JSON array, the two strings are quoted for the script, so a quote or backslash
    // in a frame's name cannot break it; apply() spreads the array into name and url.
    const QString arguments
        = QString::fromUtf8(QJsonDocument(QJsonArray{frame, page.toString(QUrl::FullyEncoded)})
                                .toJson(QJsonDocument::Compact));
    // The walk is depth first and stops at the first frame of that name. A frame already showing
    // the page is not loaded again, and one that throws when read is passed over while its
    // neighbours are still visited.
    return QStringLiteral(
        "(function (name, url) {"
        "  function visit(w) {"
        "    for (let i = 0; i < w.frames.length; ++i) {"
        "      const f = w.frames[i];"
        "      try {"
        "        if (f.name === name) {"
        "          if (f.location.href.split('#')[0] !== url) f.location.href = url;"
        "          return true;"
        "        }"
        "        if (visit(f)) return true;"
        "      } catch (e) {}"
        "    }"
        "    return false;"
        "  }"
        "  return visit(window);"
        "}).apply(null, %1)")
        .arg(arguments);
}

// The screen that lists the slide shows: a slide show's match opens it, wherever the show
// was found, since the shows play in the desktop's program and not in a view.
constexpr auto kSlideShowScreen = "Form31";
QString slideShowCaption()
{
    return QStringLiteral("Презентации");
}

// Drops the query as well: page.htm?x=1#part compares equal to page.htm.
QUrl withoutFragment(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
}
} // namespace

std::vector<search::Source> textbookSources(const QString& root)
{
    std::vector<search::Source> sources;
    const QByteArray rootBytes = QFile::encodeName(root);
    for (const screens::TextbookPage& p : screens::textbookPages()) {
        QString relative = text(p.document);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const std::optional<QByteArray> found
            = files::resolveContentPath(rootBytes, relative.toUtf8());
        // A document that is not found keeps its plain path; the index leaves it out if it cannot
        // be read.
        sources.push_back(
            {found ? QFile::decodeName(*found) : screens::contentPath(root, p.document),
                text(p.screen), text(p.caption)});
    }
    // The shows come after the screens' pages: a path named twice belongs to the first source the
    // index reads.
    for (const files::ContentFile& f : files::kContentFiles) {
        if (f.kind != files::ContentKind::SlideShow)
            continue;
        QString relative = text(f.literal);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const std::optional<QByteArray> found
            = files::resolveContentPath(rootBytes, relative.toUtf8());
        sources.push_back(
            {found ? QFile::decodeName(*found) : screens::contentPath(root, f.literal),
                QString::fromLatin1(kSlideShowScreen), slideShowCaption()});
    }
    return sources;
}

void TextbookIndex::start(std::vector<search::Source> sources, const QString& root)
{
    if (m_started)
        return;
    // Set before the build rather than after it, since the menu may be shown again while the build
    // runs.
    m_started = true;
    // The build may outlast this object, so the queued call checks the pointer on the
    // application's thread before it hands the index over.
    QPointer<TextbookIndex> self(this);
    QThreadPool::globalInstance()->start([self, sources = std::move(sources), root] {
        // An index can be moved but not copied: the lambdas share a pointer to it, and the last
        // step moves it out.
        auto built
            = std::make_shared<search::SearchIndex>(search::SearchIndex::build(sources, root));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, built] {
                if (self)
                    self->take(std::move(*built));
            },
            Qt::QueuedConnection);
    });
}

void TextbookIndex::startAfterHandOver(platform::Form& menu)
{
    connect(&menu, &platform::Form::shownChanged, this, [this](bool shown) {
        // Read where the screens read: the content root as it is now.
        if (shown) {
            const QString root = QString::fromUtf8(screens::contentRoot());
            start(textbookSources(root), root);
        }
    });
}

void TextbookIndex::take(search::SearchIndex index)
{
    // In place before the signal, so that a slot can query at once.
    m_index = std::move(index);
    emit ready();
}

std::vector<platform::TextbookMatch> TextbookIndex::listed(
    const std::vector<search::Match>& matches)
{
    std::vector<platform::TextbookMatch> out;
    // Only the latest list's words are kept; open() falls back to the query for a page not in it.
    m_words.clear();
    for (const search::Match& m : matches) {
        const search::Page& page = m_index->pages()[std::size_t(m.page)];
        const bool show = page.kind == search::DocumentKind::SlideShow;
        out.push_back({m.page, page.title, show ? slideShowCaption() : page.caption, m.snippet});
        m_words.insert(m.page, m.word);
    }
    return out;
}

std::vector<platform::TextbookMatch> TextbookIndex::find(const QString& query)
{
    if (!m_index)
        return {};
    return listed(m_index->find(query));
}

void TextbookIndex::findThen(const QString& query, const Answer& answer)
{
    if (!m_index) {
        answer({});
        return;
    }
    // Only the newest waiting query is kept: if B and then C arrive while A runs, C replaces B,
    // and B's answer is never called.
    m_pending = std::pair(query, answer);
    if (!m_running)
        runPending();
}

void TextbookIndex::runPending()
{
    if (!m_pending)
        return;
    auto [query, answer] = std::move(*m_pending);
    m_pending.reset();
    m_running = true;
    // One thread keeps queries apart even when an answer asks two at once: the first starts
    // immediately, the second when the answer returns, and it waits in the pool for the first.
    m_queries.setMaxThreadCount(1);
    QPointer<TextbookIndex> self(this);
    // The worker reads the index through a plain pointer, so m_index must not be replaced while a
    // query runs.
    const search::SearchIndex* index = &*m_index;
    m_queries.start([self, index, query = std::move(query), answer = std::move(answer)] {
        auto found = std::make_shared<std::vector<search::Match>>(index->find(query));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, found, answer] {
                if (!self)
                    return;
                // Cleared before the answer, so that a query asked from inside it can start. The
                // answer may also destroy this object, hence the second check of self.
                self->m_running = false;
                answer(self->listed(*found));
                if (self)
                    self->runPending();
            },
            Qt::QueuedConnection);
    });
}

void TextbookIndex::open(int id, const QString& query)
{
    if (!m_index || id < 0 || std::size_t(id) >= m_index->pages().size())
        return;
    const search::Page& page = m_index->pages()[std::size_t(id)];
    if (page.kind == search::DocumentKind::SlideShow) {
        if (platform::Form* shows = Screens().find(QString::fromLatin1(kSlideShowScreen))) {
            if (shows->isShown()) {
                shows->raise();
                shows->activateWindow();
            } else {
                shows->setShown(true);
            }
        }
        return;
    }
    platform::Form* form = Screens().find(page.owner);
    auto* view
        = form ? form->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1")) : nullptr;
    if (!view)
        return;
    // The word as the page writes it, if the latest list has one; otherwise the query with its
    // blanks collapsed.
    const QString word = m_words.value(id).isEmpty() ? query.simplified() : m_words.value(id);
    // A page of a frameset is shown in it, in its frame: its links open where they should.
    const bool inFrame = !page.frameset.isEmpty() && !page.frame.isEmpty();
    const QString shownPath = inFrame ? page.frameset : page.path;
    const QUrl target = QUrl::fromLocalFile(shownPath);
    const QString framed
        = inFrame ? frameScript(page.frame, QUrl::fromLocalFile(page.path)) : QString();

    // While a page loads, the requested address counts too: opening the same match twice does not
    // start its load again.
    const bool there = withoutFragment(view->view()->url()) == target
        || (view->view()->page()->isLoading() && withoutFragment(view->requestedUrl()) == target);
    if (!there) {
        int topic = 0;
        // Only pages that Form16 names itself have a topic; one reached through a link keeps 0 and
        // is navigated to directly.
        if (form == static_cast<platform::Form*>(Screens().Form16) && !page.linked)
            for (const screens::TextbookPage& p : screens::textbookPages())
                if (p.screen == "Form16" && p.topic
                    && screens::contentPath(QString::fromUtf8(screens::contentRoot()), p.document)
                        == shownPath)
                    topic = p.topic;
        auto& app = platform::Application::instance();
        if (topic) {
            // Topics count from 1: topic 3 takes entry 2, Label3Click. The table has 11 entries,
            // so a topic must lie between 1 and 11.
            const auto click = kTopicClicks[topic - 1];
            app.run([click] { (Screens().Form16->*click)(); });
        } else {
            app.run([view, &shownPath] { view->navigate(shownPath); });
        }
    }
    if (form->isShown()) {
        // Shown already, perhaps behind the screen the search was made in.
        form->raise();
        form->activateWindow();
    } else {
        form->setShown(true);
    }

    QPointer<platform::BrowserFindBar> bar(view->comforts()->findBar());
    QWebEngineView* web = view->view();
    // May run long after open() has returned, so it holds copies and guarded pointers, and does
    // nothing if the bar or the page is gone.
    const auto findThere = [bar, word, framed, page = QPointer<QWebEnginePage>(web->page())] {
        if (!bar || !page)
            return;
        if (framed.isEmpty()) {
            findWhenShown(bar, word, kFindTries);
            return;
        }
        // The frame's page loads after the frameset's: the find is tried until it answers.
        page->runJavaScript(framed, [bar, word](const QVariant&) {
            if (bar)
                findWhenShown(bar, word, kFindTries);
        });
    };
    // A page already loaded sends no further loadFinished, so the find starts now.
    if (!web->page()->isLoading() && withoutFragment(web->url()) == target) {
        findThere();
        return;
    }
    // Answers one load only, and the connection goes with the bar, its context.
    connect(web, &QWebEngineView::loadFinished, bar, findThere, Qt::SingleShotConnection);
}
