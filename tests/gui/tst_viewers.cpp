// The document viewers and the lecture theses screen: which file each view asks for and
// really opens, what hiding keeps, missing files, odd folder names and wide displays.
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"

#include "core/presentation/Builder.h"
#include "core/presentation/Placement.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "screens/ContentPath.h"
#include "tests/support/BrowserDriving.h"
#include "tests/support/TestSupport.h"
#include "web/PageRest.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QMultiMap>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Every screen created in a content root, as at start-up, on a display of the given width.
struct Session : testing::ScreensFixture {
    // The lambda takes the width from the constructor's parameter by value: the member width is
    // initialised only after the base class and could not be read while the base is being built.
    explicit Session(const QString& root, int displayWidth = 1024)
        : ScreensFixture(root,
            [displayWidth](testing::TestApp& app) {
                app.desktop.width = displayWidth;
                // Shown screens take the work area, so that every control lies on the display.
                presentation::installPlacement(*app.app);
            })
        , width(displayWidth)
    {
    }
    // Kept so that contentSession can tell whether a standing session suits the display a test
    // asks for.
    int width;
};

// Takes no Session: the lookup goes to the shared registry, so a test must have its session made
// before it asks for a form.
platform::Form* screen(const QString& name)
{
    return Screens().find(name);
}

using testing::browser;
using testing::show;

// The relative part starts without a slash. fromLocalFile treats the text as a plain path, so a
// '#', '?' or '%' in the root stays part of the path instead of starting a fragment or a query.
QUrl fileUrl(const QString& root, const QString& relative)
{
    return QUrl::fromLocalFile(root + QLatin1Char('/') + relative);
}

// Processes started by this one, and theirs in turn (the web engine's helpers).
int descendantProcesses()
{
    // Parent to children. The whole table is read first, because a process names its parent but
    // not its children; the walk below then starts from this process.
    QMultiMap<qint64, qint64> children;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // Entries of /proc that have no readable stat are passed over, and so is a process that
        // ended after the folder was listed.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        // Cutting after the last ')' steps over the name whatever it holds. "4321 (Web Content) S
        // 4300 ..." leaves "S 4300 ...", so rest[0] is the state and rest[1] the parent, 4300.
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1)
            children.insert(rest[1].toLongLong(), pid.toLongLong());
    }
    // This process itself is not counted. If 100 started 101 and 102, and 101 started 103, the
    // steps add 2, 1, 0 and 0, which gives 3. The order of the walk does not matter to the sum.
    int count = 0;
    QList<qint64> open{QCoreApplication::applicationPid()};
    while (!open.isEmpty()) {
        const QList<qint64> next = children.values(open.takeLast());
        count += int(next.size());
        open += next;
    }
    return count;
}

// Moves the pointer onto a control, as the window system reports it to the client area.
// The events go to the client area itself: a warp of the real pointer reaches whichever
// window the window manager has in front at that moment.
void hover(platform::Form* f, const QString& name)
{
    // The first point lies near the corner, away from the back buttons, so the second is a real
    // move onto the control even if the pointer was left there earlier. The control must exist:
    // the result of find is used unchecked.
    for (const QPoint p : {QPoint(1, 1), f->find(name)->bounds().center()})
        testing::moveTo(f->clientWidget(), p);
}

// Only a position is sent, so the client area has to find the control under it. Press and release
// are delivered before this returns, which lets callers check straight away whether the form was
// hidden.
void clickControl(platform::Form* f, const QString& name)
{
    QTest::mouseClick(f->clientWidget(), Qt::LeftButton, {}, f->find(name)->bounds().center());
}
} // namespace

class TestViewers : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    // Declared after m_content, so the screens are destroyed before the folder their pages are in.
    // Null until first asked for and after a test has dropped it.
    std::unique_ptr<Session> m_session;

    // The screens made in the shared content folder, kept across tests that only look;
    // null if they could not be made.
    Session* contentSession(int displayWidth = 1024)
    {
        // The width is fixed when a session is made, so another width means a new one. The old
        // session is dropped first; assigning over it would build the new one while the old still
        // stood.
        if (m_session && m_session->width != displayWidth)
            m_session.reset();
        if (!m_session)
            m_session = std::make_unique<Session>(m_content.path(), displayWidth);
        // A session that failed is kept, so later calls for the same width report the same error
        // without trying again.
        if (!m_session->ready()) {
            qWarning() << m_session->error();
            return nullptr;
        }
        return m_session.get();
    }

private slots:
    // The pages must be on disk before the first session is made, because the screens request
    // their documents on creation.
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QVERIFY(testing::writeContent(m_content.path()));
    }

    // Only the literal's backslashes are to become slashes; the root has to come through
    // unchanged, whatever characters it holds.
    void contentPath_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/srv/book"
                               << "\\1\\lab5.htm"
                               << "/srv/book/1/lab5.htm";
        QTest::newRow("file system root") << "/"
                                          << "\\1\\lab5.htm"
                                          << "/1/lab5.htm";
        QTest::newRow("blank in the literal") << "/srv/book"
                                              << "\\1\\Porolnaya zachita.htm"
                                              << "/srv/book/1/Porolnaya zachita.htm";
        QTest::newRow("blank, hash, percent, question mark in the root")
            << "/srv/my book #2 100% ?"
            << "\\1\\lab5.htm"
            << "/srv/my book #2 100% ?/1/lab5.htm";
        QTest::newRow("cyrillic root") << "/home/студент/Учебник"
                                       << "\\Video\\2 .avi"
                                       << "/home/студент/Учебник/Video/2 .avi";
        // A backslash in a folder's name is an ordinary character here.
        QTest::newRow("backslash in the root") << "/srv/a\\b"
                                               << "\\1\\3.htm"
                                               << "/srv/a\\b/1/3.htm";
    }
    void contentPath()
    {
        QFETCH(QString, root);
        QFETCH(QString, literal);
        QFETCH(QString, path);
        const QString joined = screens::contentPath(root, literal);
        QCOMPARE(joined, path);
        // A path that began with two slashes would be read as a host name: joining "/" and
        // "\1\lab5.htm" carelessly gives "//1/lab5.htm", with host "1". The way back to a local
        // path shows that nothing was lost in the URL.
        const QUrl url = QUrl::fromLocalFile(joined);
        QVERIFY(url.host().isEmpty());
        QCOMPARE(url.toLocalFile(), path);
    }

    // Walks all registered forms and passes over those without a browser view. The expected page
    // is the last part of the requested path, for example "lab5.htm" from ".../1/lab5.htm".
    void loadsWhileHidden()
    {
        QVERIFY(contentSession());
        int views = 0;
        for (platform::Form* f : Screens().order) {
            if (auto* v = browser(f)) {
                ++views;
                QVERIFY(!f->isShown());
                QVERIFY2(testing::showsPage(v, QFileInfo(v->requestedUrl().path()).fileName()),
                    qPrintable(f->name()));
            }
        }
        // Without this count the loop would also pass if no form had a view.
        QCOMPARE(views, testing::kBrowserScreens);
        // The local pages share a renderer: two zygotes and one renderer, not one per view.
        QVERIFY2(descendantProcesses() < 8, qPrintable(QString::number(descendantProcesses())));
    }

    void viewers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("backButton");
        QTest::addColumn<QRect>("view");
        QTest::addColumn<QRect>("wideView"); // on a display 1920 pixels wide
        QTest::addColumn<bool>("scaled");
        const QRect design(0, 41, 1020, 670);
        auto row = [&](const char* name, const char* caption, const char* page, const char* back,
                       QRect view = QRect(0, 41, 1020, 670),
                       QRect wideView = QRect(0, 77, 1918, 1260), bool scaled = true) {
            QTest::newRow(name) << name << QString::fromUtf8(caption) << page << back << view
                                << wideView << scaled;
        };
        row("Form6", "Лабораторная работа №3", "1/4.htm", "Image2");
        row("Form7", "Лабораторная работа №6", "1/Unix.htm", "Image2");
        row("Form9", "Лабораторная работа №2", "1/2lab.htm", "Image2");
        row("Form10", "Лабораторная работа №1", "1/lab1.htm", "Image2");
        row("Form12", "Лабораторная работа №4", "1/Porolnaya zachita.htm", "Image2");
        row("Form13", "Лабораторная работа №5", "1/Pravila zachity.htm", "Image2");
        row("Form14", "Лабораторная работа №2", "1/lab2.htm", "Image2");
        row("Form15", "Лабораторная работа №4", "1/lab4.htm", "Image2", QRect(0, 40, 1020, 670),
            QRect(0, 75, 1918, 1260));
        row("Form17", "Лабораторная работа №5", "1/lab5.htm", "image3");
        row("Form18", "Лабораторная работа №6", "1/lab6.htm", "image3");
        row("Form19", "Лабораторная работа №7", "1/lab7.htm", "image3");
        row("Form20", "Лабораторная работа №8", "1/lab8.htm", "image3");
        row("Form21", "Лабораторная раюота №9", "1/lab9.htm", "image3");
        row("Form22", "Лабораторная работа №10", "1/lab10.htm", "image3", QRect(0, 49, 1020, 670),
            QRect(0, 49, 1020, 670), false);
        row("Form23", "Лабораторная работа №11", "1/lab11.htm", "image3");
        row("Form24", "Лабораторная работа №12", "1/lab12.htm", "image3");
        row("Form25", "Лабораторная работа №13", "1/lab13.htm", "image3");
        row("Form26", "Лабораторная работа №14", "1/lab14.htm", "image3");
        row("Form27", "Лабораторная работа №15", "1/lab15.htm", "image3");
        row("Form28", "Методические указания по изучению дисциплины", "1/ukaz.htm", "image3",
            design, design, false);
        row("Form30", "Лабораторная работа №3", "1/3.htm", "image3", design, design, false);
        row("Form16", "Тезисы лекций", "1/Str.Vzl.htm", "Image13", QRect(190, 41, 832, 670),
            QRect(357, 77, 1564, 1260));
    }
    void viewers()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        QFETCH(QString, backButton);
        QFETCH(QRect, view);
        Session* session = contentSession();
        QVERIFY(session);
        Session& s = *session;
        platform::Form* f = screen(name);
        QVERIFY(f);
        QCOMPARE(f->caption(), caption);
        platform::BrowserView* v = browser(f);
        QVERIFY(v);
        QCOMPARE(v->requestedUrl(), fileUrl(m_content.path(), page));
        // Laid out as designed; the page then takes the client area right and below that.
        QCOMPARE(v->layoutBounds(), view);
        QVERIFY(testing::showsPage(v, QFileInfo(page).fileName()));

        QVERIFY(show(f));
        auto* back = f->find(backButton);
        QVERIFY(back);
        QCOMPARE(back->bounds(), QRect(425, 5, 196, 30));
        hover(f, backButton);
        QTRY_COMPARE(back->cursor(), platform::Cursor::HandPoint);
        clickControl(f, backButton);
        QVERIFY(!f->isShown());
        QVERIFY(s.t.report.texts.isEmpty());
    }

    // Leaves Form16 on t11.htm in the shared session, so a test that expects its opening page
    // there has to run earlier.
    void topicsInTurn()
    {
        QVERIFY(contentSession());
        platform::Form* f = screen(QStringLiteral("Form16"));
        platform::BrowserView* v = browser(f);
        // Topics resolve against the folder that was current at creation.
        QTemporaryDir elsewhere;
        // Declared after elsewhere, so it ends first, while that folder still exists.
        testing::ScopedCurrentDir moved(elsewhere.path());
        QVERIFY(show(f));
        for (int n = 1; n <= 11; ++n) {
            const QString label = QStringLiteral("Label%1").arg(n);
            const QString page = QStringLiteral("t%1.htm").arg(n);
            hover(f, label);
            QTRY_COMPARE(f->find(label)->cursor(), platform::Cursor::HandPoint);
            clickControl(f, label);
            // A topic resolved against the present current folder would point into elsewhere and
            // fail here.
            QCOMPARE(v->requestedUrl(), fileUrl(m_content.path(), QStringLiteral("1/") + page));
            QVERIFY2(testing::showsPage(v, page), qPrintable(page));
        }
        // Back and again: the last topic is still there, not the opening page.
        clickControl(f, QStringLiteral("Image13"));
        QVERIFY(!f->isShown());
        QVERIFY(show(f));
        QCOMPARE(v->view()->title(), QStringLiteral("t11.htm"));
        // The session is shared, so the form is put back to hidden for whoever uses it next.
        f->setShown(false);
    }

    void hideAndShowKeepPage_data()
    {
        QTest::addColumn<bool>("rested");
        QTest::newRow("shown again at once") << false;
        // Hidden long enough for the view to give back its drawing memory.
        QTest::newRow("shown again after resting") << true;
    }

    void hideAndShowKeepPage()
    {
        QFETCH(bool, rested);
        m_session.reset();
        QTemporaryDir root;
        const QByteArray tall = "<div style=\"height:5000px\">tall</div>";
        QVERIFY(testing::writePage(root.path(), QStringLiteral("lab5.htm"),
            "<a id=\"next\" href=\"next.htm\">next</a>" + tall));
        QVERIFY(testing::writePage(root.path(), QStringLiteral("next.htm"), tall));
        Session s(root.path());
        QVERIFY2(s.ready(), qPrintable(s.error()));
        platform::Form* f = screen(QStringLiteral("Form17"));
        platform::BrowserView* v = browser(f);
        // The title is known before the body is parsed: the link, and the height to scroll
        // in, come with the whole page.
        const auto complete = [&] {
            return testing::waitUntil([&] {
                return testing::evaluate(v, QStringLiteral("document.readyState")).toString()
                    == QStringLiteral("complete");
            });
        };
        QVERIFY(testing::showsPage(v, QStringLiteral("lab5.htm")));
        QVERIFY(complete());
        QVERIFY(show(f));

        testing::evaluate(v, QStringLiteral("document.getElementById('next').click()"));
        QVERIFY(testing::showsPage(v, QStringLiteral("next.htm")));
        QVERIFY(complete());
        testing::evaluate(v, QStringLiteral("window.scrollTo(0, 900); window.kept = 42"));
        // The page's own scroll offset: the view's copy of it follows with the next drawn
        // frame, which a loaded machine may not draw for a long while.
        const auto scrollY
            = [&] { return testing::evaluate(v, QStringLiteral("window.scrollY")).toInt(); };
        QCOMPARE(scrollY(), 900);

        v->rest()->setDelay(rested ? 50ms : 1h);
        clickControl(f, QStringLiteral("image3"));
        QVERIFY(!f->isShown());
        QCOMPARE(testing::evaluate(v, QStringLiteral("document.visibilityState")).toString(),
            QStringLiteral("hidden"));
        if (rested)
            QVERIFY(testing::waitUntil([&] { return v->rest()->isAtRest(); }, 5000));
        QVERIFY(show(f));
        QVERIFY(!v->rest()->isResting());
        QCOMPARE(testing::surface(v)->size(), v->view()->size());

        QCOMPARE(v->view()->url(), fileUrl(root.path(), QStringLiteral("1/next.htm")));
        // A reload would have lost the script's variable.
        QCOMPARE(testing::evaluate(v, QStringLiteral("window.kept")).toInt(), 42);
        QCOMPARE(scrollY(), 900);
        QVERIFY(v->view()->history()->canGoBack());
        QCOMPARE(v->view()->history()->backItem().url(),
            fileUrl(root.path(), QStringLiteral("1/lab5.htm")));
        f->setShown(false);
    }

    // Every screen is made in a folder without any documents. Creation must still succeed and
    // report nothing; the failure appears only inside the view.
    void missingDocument()
    {
        m_session.reset();
        QTemporaryDir empty;
        Session s(empty.path());
        QVERIFY2(s.ready(), qPrintable(s.error()));
        QVERIFY(s.t.report.texts.isEmpty());
        platform::Form* f = screen(QStringLiteral("Form17"));
        platform::BrowserView* v = browser(f);
        QCOMPARE(v->requestedUrl(), fileUrl(empty.path(), QStringLiteral("1/lab5.htm")));
        // The request is still on its way: no event has been handled since creation.
        QSignalSpy finished(v->view(), &QWebEngineView::loadFinished);
        QVERIFY(show(f));
        // show may already have handled the signal, and wait only sees later ones, so the count is
        // looked at first.
        QVERIFY(finished.count() > 0 || finished.wait(20000));
        // The signal's argument tells whether the load succeeded.
        QCOMPARE(finished.first().first().toBool(), false);
        // The view's own error page, with something on it.
        const QVariant text = testing::evaluate(v, QStringLiteral("document.body.innerText"));
        QVERIFY(!text.toString().isEmpty());
        clickControl(f, QStringLiteral("image3"));
        QVERIFY(!f->isShown());
        QVERIFY(s.t.report.texts.isEmpty());
    }

    void oddContentRoots_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("blank") << "my textbook";
        QTest::newRow("hash") << "course #3";
        QTest::newRow("percent and question mark") << "100% done?";
        QTest::newRow("cyrillic") << "Учебник 3D";
    }
    // Builds a single form by hand instead of a whole session, which is enough to see how its path
    // is made. The form is never shown.
    void oddContentRoots()
    {
        QFETCH(QString, folder);
        m_session.reset();
        QTemporaryDir base;
        // The odd folder does not exist yet; writing the page creates it, with the page in its
        // subfolder 1.
        const QString root = base.path() + QLatin1Char('/') + folder;
        QVERIFY(testing::writePage(root, QStringLiteral("lab5.htm")));
        testing::TestApp t;
        // Must come before FormCreate, since the content folder is the one that is current at
        // creation.
        testing::ScopedCurrentDir dir(root);
        TForm17 f;
        // The controls have to be in place before FormCreate runs, as it is what sends the view to
        // its document.
        presentation::build(f, TForm17::description());
        t.app->run([&] { f.FormCreate(); });
        platform::BrowserView* v = browser(&f);
        QVERIFY(testing::showsPage(v, QStringLiteral("lab5.htm")));
        // With "course #3" an unescaped '#' would cut the path off at "course ". Comparing decoded
        // local paths shows that the whole name arrived.
        QCOMPARE(v->view()->url().toLocalFile(), root + QStringLiteral("/1/lab5.htm"));
        QVERIFY(t.report.texts.isEmpty());
    }

    void wideDisplay_data() { viewers_data(); }
    void wideDisplay()
    {
        QFETCH(QString, name);
        QFETCH(QString, backButton);
        QFETCH(QRect, wideView);
        QFETCH(bool, scaled);
        QVERIFY(contentSession(1920));
        platform::Form* f = screen(name);
        platform::BrowserView* v = browser(f);
        QCOMPARE(v->layoutBounds(), wideView);
        // The view's window takes the client area right and below the box's left and top.
        const QRect client = f->clientRect();
        QCOMPARE(v->widget()->geometry(),
            QRect(wideView.topLeft(),
                QSize(client.right() + 1 - wideView.left(), client.bottom() + 1 - wideView.top())));
        const QRect back = f->find(backButton)->bounds();
        // The back button grows with its screen: 196 x 30 at 188 %.
        QCOMPARE(back, scaled ? QRect(799, 9, 368, 56) : QRect(425, 5, 196, 30));
        if (name == QLatin1String("Form16")) {
            QCOMPARE(f->find(QStringLiteral("Label1"))->font().charHeight(), 51);
            QCOMPARE(f->find(QStringLiteral("Image4"))->bounds(), QRect(23, 105, 308, 87));
        }
    }

    // Otherwise the screens would live on until the test object itself is destroyed, after the
    // run.
    void cleanupTestCase() { m_session.reset(); }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestViewers>(argc, argv);
}

#include "tst_viewers.moc"
