// The find bar's second scope, the whole textbook, through the seam the program's search
// sits behind: a recording search stands in for it, so the bar is tested on its own.
#include "tests/support/ContentFixture.h"

#include "web/BrowserComforts.h"
#include "web/BrowserFind.h"
#include "web/ContentPage.h"
#include "web/SearchResults.h"
#include "web/TextbookSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

namespace {
// Answers every query with the same matches, once it is made ready; records what it is
// asked; on open, does what the program does when the match is in this very view.
class RecordingSearch final : public platform::TextbookSearch {
public:
    bool readyNow = true;
    std::vector<platform::TextbookMatch> matches;
    QStringList queries;
    QList<QPair<int, QString>> opened;
    std::function<void(int)> onOpen;
    // Answers held back, as a search that takes long gives them, when set.
    bool later = false;
    QList<QPair<QString, Answer>> held;

    bool isReady() const override { return readyNow; }
    void findThen(const QString& query, const Answer& answer) override
    {
        if (!later) {
            answer(find(query));
            return;
        }
        queries << query;
        held.append({query, answer});
    }
    std::vector<platform::TextbookMatch> find(const QString& query) override
    {
        queries << query;
        return readyNow ? matches : std::vector<platform::TextbookMatch>{};
    }
    void open(int id, const QString& query) override
    {
        opened.append({id, query});
        if (onOpen)
            onOpen(id);
    }
    void becomeReady()
    {
        readyNow = true;
        emit ready();
    }
};

std::vector<platform::TextbookMatch> threeMatches()
{
    return {
        {7, "Тема 3: Полигональные модели", "Тезисы лекций", "…Полигональные <b>модели</b>…"},
        {2, "Лабораторная работа №3", "Лабораторная работа №3", "…из <b>моделей</b> &amp; сцен…"},
        {11, "Лабораторная работа №6", "Лабораторная работа №6",
            "…<b>Моделирование</b> интерьера…"},
    };
}
} // namespace

class TestFindScope : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    std::unique_ptr<QWebEngineView> m_view;
    platform::BrowserComforts* m_comforts = nullptr;
    RecordingSearch m_search;

    platform::BrowserFindBar* bar() const { return m_comforts->findBar(); }
    QWidget* surface() const { return m_view->focusProxy(); }
    void keys(const QKeySequence& k)
    {
        surface()->setFocus();
        QTest::keySequence(surface(), k);
    }
    // Typing, as far as the field can tell: keyClicks takes Latin letters only.
    void type(const QString& text) { bar()->field()->insert(text); }
    QComboBox* scope() const { return bar()->findChild<QComboBox*>(QStringLiteral("findScope")); }
    QProgressBar* busy() const
    {
        return bar()->findChild<QProgressBar*>(QStringLiteral("findBusy"));
    }
    // Every part of the bar at its full size, inside the view.
    // What is wrong with the open bar's layout; empty when nothing is.
    QString badLayout()
    {
        if (!bar()->isVisible())
            return QStringLiteral("the bar is not shown");
        if (bar()->field()->width() < bar()->field()->minimumWidth())
            return QStringLiteral("the field is squeezed to %1").arg(bar()->field()->width());
        if (scope()->isVisible() && scope()->width() < scope()->minimumSizeHint().width())
            return QStringLiteral("the scope is squeezed to %1").arg(scope()->width());
        if (bar()->geometry().right() >= m_view->width())
            return QStringLiteral("the bar ends at %1, past the view's %2")
                .arg(bar()->geometry().right())
                .arg(m_view->width());
        if (bar()->geometry().left() < 0)
            return QStringLiteral("the bar starts at %1").arg(bar()->geometry().left());
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(testing::writePage(m_content.path(), QStringLiteral("p.htm"),
            "<p>apple one</p><p>apple two</p><p>apple three</p>"));
        // The program's profile lets pages read only the content folders it was given.
        platform::ContentInterceptor::allowRoot(QFile::encodeName(m_content.path()));
        m_view = std::make_unique<QWebEngineView>();
        m_view->setPage(new QWebEnginePage(platform::BrowserEngine::profile(), m_view.get()));
        m_comforts = new platform::BrowserComforts(m_view.get());
        m_view->resize(900, 600);
        QSignalSpy loaded(m_view.get(), &QWebEngineView::loadFinished);
        m_view->load(QUrl::fromLocalFile(m_content.path() + QStringLiteral("/1/p.htm")));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->activateWindow();
        QVERIFY(testing::waitUntil([&] { return m_view->isActiveWindow(); }, 5000));
        QVERIFY(testing::waitUntil([&] { return loaded.count() > 0 && surface(); }));
    }
    void init()
    {
        platform::installTextbookSearch(&m_search);
        m_search.readyNow = true;
        m_search.matches = threeMatches();
        m_search.queries.clear();
        m_search.opened.clear();
        m_search.onOpen = nullptr;
        m_search.later = false;
        m_search.held.clear();
        bar()->field()->clear();
        bar()->dismiss();
    }
    void cleanupTestCase()
    {
        platform::installTextbookSearch(nullptr);
        // As a browser view goes: what acts on the page first, then the page, then the view.
        delete m_comforts;
        m_comforts = nullptr;
        delete m_view->page();
        m_view.reset();
    }

    void opening_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("textbook");
        QTest::addColumn<QString>("placeholder");
        const QKeySequence find(Qt::CTRL | Qt::Key_F);
        const QKeySequence wide(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
        QTest::newRow("Ctrl+F: the page") << true << find << false << "Найти на странице";
        QTest::newRow("Ctrl+Shift+F: the textbook")
            << true << wide << true << "Найти во всём учебнике";
        QTest::newRow("no search: Ctrl+F") << false << find << false << "Найти на странице";
        QTest::newRow("no search: Ctrl+Shift+F finds in the page")
            << false << wide << false << "Найти на странице";
    }
    void opening()
    {
        QFETCH(bool, installed);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, textbook);
        QFETCH(QString, placeholder);
        if (!installed)
            platform::installTextbookSearch(nullptr);
        this->keys(keys);
        QVERIFY(bar()->field()->hasFocus());
        QCOMPARE(bar()->textbookScope(), textbook);
        QCOMPARE(bar()->field()->placeholderText(), placeholder);
        QCOMPARE(scope()->isVisible(), installed);
        if (installed)
            QCOMPARE(scope()->currentText(),
                textbook ? QStringLiteral("во всём учебнике") : QStringLiteral("на странице"));
        QCOMPARE(badLayout(), QString());
        // Switched from the other scope while open, the bar is laid out afresh.
        if (installed) {
            this->keys(textbook ? QKeySequence(Qt::CTRL | Qt::Key_F)
                                : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
            QCOMPARE(bar()->textbookScope(), !textbook);
            QCOMPARE(badLayout(), QString());
        }
    }

    void listing_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("three matches") << 3;
        QTest::newRow("none") << 0;
    }
    void listing()
    {
        QFETCH(int, count);
        m_search.matches.resize(std::size_t(count));
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        QSignalSpy listed(bar(), &platform::BrowserFindBar::listed);
        type(QStringLiteral("модели"));
        QCOMPARE(m_search.queries.last(), QStringLiteral("модели"));
        QCOMPARE(listed.last().at(0).toInt(), count);
        platform::SearchResultList* list = bar()->results();
        QCOMPARE(list->count(), count);
        QCOMPARE(list->isVisible(), count > 0);
        QCOMPARE(bar()->noHit(), count == 0);
        if (count) {
            // Best first, as the search answered; the words without their marks.
            QCOMPARE(list->rowText(0),
                QStringLiteral(
                    "Тема 3: Полигональные модели — Тезисы лекций: …Полигональные модели…"));
            QCOMPARE(list->rowText(1),
                QStringLiteral(
                    "Лабораторная работа №3 — Лабораторная работа №3: …из моделей & сцен…"));
            QCOMPARE(list->currentRow(), 0);
            // The list lies under the field, inside the bar.
            QVERIFY(list->geometry().top() >= bar()->field()->geometry().bottom());
            QVERIFY(bar()->rect().contains(list->geometry()));
            QVERIFY(list->height() > 2 * list->fontMetrics().height());
        }
        QCOMPARE(badLayout(), QString());
        // Emptied, the field lists nothing.
        bar()->field()->clear();
        QVERIFY(!list->isVisible());
        QVERIFY(!bar()->noHit());
    }

    void waitsForTheIndex()
    {
        m_search.readyNow = false;
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        type(QStringLiteral("мод"));
        QVERIFY(bar()->isWaiting());
        QVERIFY(busy()->isVisible());
        QVERIFY(!bar()->results()->isVisible());
        type(QStringLiteral("ели"));
        QSignalSpy listed(bar(), &platform::BrowserFindBar::listed);
        m_search.becomeReady();
        // Answered once, for the text as it stands now.
        QCOMPARE(listed.count(), 1);
        QCOMPARE(m_search.queries.last(), QStringLiteral("модели"));
        QVERIFY(!bar()->isWaiting());
        QVERIFY(!busy()->isVisible());
        QCOMPARE(bar()->results()->count(), 3);
        QVERIFY(bar()->results()->isVisible());
        m_search.becomeReady();
        QCOMPARE(listed.count(), 1);
    }

    // The field takes every key at once while the search still looks: what it finds for a
    // text the field no longer holds is never shown, what it finds for the last text is.
    void answersComeAfterTheKeys()
    {
        m_search.later = true;
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        QSignalSpy listed(bar(), &platform::BrowserFindBar::listed);
        type(QStringLiteral("мод"));
        type(QStringLiteral("ели"));
        QCOMPARE(bar()->field()->text(), QStringLiteral("модели"));
        QCOMPARE(m_search.held.size(), 2);
        QCOMPARE(listed.count(), 0);
        m_search.held[0].second(threeMatches());
        QCOMPARE(listed.count(), 0);
        QVERIFY(!bar()->results()->isVisible());
        m_search.held[1].second({threeMatches()[1]});
        QCOMPARE(listed.count(), 1);
        QCOMPARE(bar()->results()->count(), 1);
        QVERIFY(bar()->results()->isVisible());
    }

    // Closed while it waits, the bar shows nothing when the pages are read.
    void closedWhileWaiting()
    {
        m_search.readyNow = false;
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        type(QStringLiteral("модели"));
        QTest::keyClick(bar()->field(), Qt::Key_Escape);
        QVERIFY(!bar()->isVisible());
        QSignalSpy listed(bar(), &platform::BrowserFindBar::listed);
        m_search.becomeReady();
        QCOMPARE(listed.count(), 0);
        QVERIFY(!bar()->isVisible());
    }

    void choosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("id");
        QTest::newRow("Enter: the first") << "enter" << 7;
        QTest::newRow("Down, Enter: the second") << "down enter" << 2;
        QTest::newRow("Down thrice wraps to the first") << "down down down enter" << 7;
        QTest::newRow("Up wraps to the last") << "up enter" << 11;
        QTest::newRow("the bar's down arrow, Enter") << "next enter" << 2;
        QTest::newRow("a click on the third") << "click 2" << 11;
    }
    void choosing()
    {
        QFETCH(QString, how);
        QFETCH(int, id);
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        type(QStringLiteral("модели"));
        platform::SearchResultList* list = bar()->results();
        const QStringList steps = how.split(QLatin1Char(' '));
        for (int i = 0; i < steps.size(); ++i) {
            const QString& s = steps[i];
            if (s == QLatin1String("down"))
                QTest::keyClick(bar()->field(), Qt::Key_Down);
            else if (s == QLatin1String("up"))
                QTest::keyClick(bar()->field(), Qt::Key_Up);
            else if (s == QLatin1String("next"))
                bar()->findNext();
            else if (s == QLatin1String("enter"))
                QTest::keyClick(bar()->field(), Qt::Key_Return);
            else if (s == QLatin1String("click")) {
                const QRect r = list->visualRect(list->model()->index(steps[++i].toInt(), 0));
                QVERIFY(!r.isEmpty());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        }
        QCOMPARE(m_search.opened.size(), 1);
        QCOMPARE(m_search.opened.first(), qMakePair(id, QStringLiteral("модели")));
        // The choice is the search's to show; this bar is done with it.
        QVERIFY(!bar()->isVisible());
    }

    // A view that has never shown its bar, shown for a match found elsewhere: the bar comes
    // laid out in full, the scopes' box counted in.
    void firstOpenedForAMatch()
    {
        QWebEngineView other;
        other.setPage(new QWebEnginePage(platform::BrowserEngine::profile(), &other));
        auto* comforts = new platform::BrowserComforts(&other);
        other.resize(1200, 600);
        QSignalSpy loaded(&other, &QWebEngineView::loadFinished);
        other.load(QUrl::fromLocalFile(m_content.path() + QStringLiteral("/1/p.htm")));
        QVERIFY(testing::waitUntil([&] { return loaded.count() > 0; }));
        other.show();
        comforts->findBar()->findInPage(QStringLiteral("apple"));
        platform::BrowserFindBar* b = comforts->findBar();
        QVERIFY(b->isVisible());
        QVERIFY2(b->field()->width() >= b->field()->minimumWidth(),
            qPrintable(QStringLiteral("the field is squeezed to %1").arg(b->field()->width())));
        QVERIFY(b->findChild<QComboBox*>(QStringLiteral("findScope"))->isVisible());
        delete comforts;
        delete other.page();
    }

    // The program shows a match in the view it was chosen in: the bar comes back on the
    // page, finding the words.
    void chosenInThisView()
    {
        QPair<int, int> last{-1, -1};
        QObject listening;
        connect(bar(), &platform::BrowserFindBar::searched, &listening,
            [&last](int matches, int active) {
                last = {matches, active};
            });
        m_search.onOpen = [this](int) { bar()->findInPage(QStringLiteral("apple")); };
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        type(QStringLiteral("яблоко"));
        QTest::keyClick(bar()->field(), Qt::Key_Return);
        QVERIFY(bar()->isVisible());
        QVERIFY(!bar()->textbookScope());
        QCOMPARE(bar()->field()->text(), QStringLiteral("apple"));
        QVERIFY(!bar()->results()->isVisible());
        QVERIFY(testing::waitUntil([&] { return last == qMakePair(3, 1); }, 10000));
        QCOMPARE(badLayout(), QString());
        // Asked again for the words it shows, it finds them again.
        last = {-1, -1};
        bar()->findInPage(QStringLiteral("apple"));
        QVERIFY(testing::waitUntil([&] { return last.first == 3; }, 10000));
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestFindScope>(argc, argv);
}
#include "tst_find_scope.moc"
