#include "shell/TextbookIndex.h"

#include "core/desktop/Application.h"
#include "core/startup/ScreenRegistry.h"
#include "files/ContentNames.h"
#include "screens/ContentPath.h"
#include "screens/TextbookPages.h"
#include "screens/Unit16.h"
#include "web/BrowserComforts.h"
#include "web/BrowserFind.h"
#include "web/BrowserView.h"

#include <QCoreApplication>
#include <QFile>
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

void findWhenShown(platform::BrowserFindBar* bar, const QString& word, int tries)
{
    QPointer<platform::BrowserFindBar> guard(bar);
    auto* once = new QObject(bar);
    QObject::connect(bar, &platform::BrowserFindBar::searched, once,
        [guard, word, tries, once](int matches, int) {
            once->deleteLater();
            if (matches > 0 || tries <= 1 || !guard)
                return;
            QTimer::singleShot(kFindRetryMs, guard, [guard, word, tries] {
                if (guard && guard->isVisible() && guard->field()->text() == word)
                    findWhenShown(guard, word, tries - 1);
            });
        });
    bar->findInPage(word);
}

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
        sources.push_back(
            {found ? QFile::decodeName(*found) : screens::contentPath(root, p.document),
                text(p.screen), text(p.caption)});
    }
    return sources;
}

void TextbookIndex::start(std::vector<search::Source> sources, const QString& root)
{
    if (m_started)
        return;
    m_started = true;
    QPointer<TextbookIndex> self(this);
    QThreadPool::globalInstance()->start([self, sources = std::move(sources), root] {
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
    m_index = std::move(index);
    emit ready();
}

std::vector<platform::TextbookMatch> TextbookIndex::find(const QString& query)
{
    std::vector<platform::TextbookMatch> out;
    if (!m_index)
        return out;
    m_words.clear();
    for (const search::Match& m : m_index->find(query)) {
        const search::Page& page = m_index->pages()[std::size_t(m.page)];
        out.push_back({m.page, page.title, page.caption, m.snippet});
        m_words.insert(m.page, m.word);
    }
    return out;
}

void TextbookIndex::open(int id, const QString& query)
{
    if (!m_index || id < 0 || std::size_t(id) >= m_index->pages().size())
        return;
    const search::Page& page = m_index->pages()[std::size_t(id)];
    platform::Form* form = Screens().find(page.owner);
    auto* view
        = form ? form->findAs<platform::BrowserView>(QStringLiteral("WebBrowser1")) : nullptr;
    if (!view)
        return;
    const QString word = m_words.value(id).isEmpty() ? query.simplified() : m_words.value(id);
    const QUrl target = QUrl::fromLocalFile(page.path);

    const bool there = withoutFragment(view->view()->url()) == target
        || (view->view()->page()->isLoading() && withoutFragment(view->requestedUrl()) == target);
    if (!there) {
        int topic = 0;
        if (form == static_cast<platform::Form*>(Screens().Form16) && !page.linked)
            for (const screens::TextbookPage& p : screens::textbookPages())
                if (p.screen == "Form16" && p.topic
                    && screens::contentPath(QString::fromUtf8(screens::contentRoot()), p.document)
                        == page.path)
                    topic = p.topic;
        auto& app = platform::Application::instance();
        if (topic) {
            const auto click = kTopicClicks[topic - 1];
            app.run([click] { (Screens().Form16->*click)(); });
        } else {
            app.run([view, &page] { view->navigate(page.path); });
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
    if (!web->page()->isLoading() && withoutFragment(web->url()) == target) {
        findWhenShown(bar, word, kFindTries);
        return;
    }
    connect(
        web, &QWebEngineView::loadFinished, bar,
        [bar, word] {
            if (bar)
                findWhenShown(bar, word, kFindTries);
        },
        Qt::SingleShotConnection);
}
