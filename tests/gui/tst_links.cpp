// What a course page may do. Each row follows one link with a real click, or lets the
// page's script try it on its own, and says what must come of it: the view shows a page,
// the desktop's program gets a file, the reader is told of a refusal, or nothing at all.
// Then what a page's script may read: the content folder's files and nothing else.
#include "core/presentation/Placement.h"
#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "screens/AllScreens.h"
#include "shell/Unit2.h"
#include "tests/support/BrowserDriving.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestSupport.h"
#include "web/BackgroundSound.h"

#include <QDialog>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <unistd.h>

namespace {

using testing::browser;

enum class Outcome { Shows, Desktop, Refused, Nothing, NotInCourse };
// What the reader does on a page with an external link, and what they answer if asked.
enum class Reader {
    ClicksLink,
    ClicksLinkAgain, // after "Отмена", the pointer still on the link

    EntersOnLink,
    PressesKey,
    ClicksBesideLink,
    ClicksBesideThenPoints, // then the pointer comes to rest on the link
    Nothing
};
enum class Answer { Open, Cancel };

// The box that asks before an address leaves the textbook, when one is up.
QDialog* addressBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("openAddressBox") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// A WAV of a short tone: 8 kHz, 16-bit mono, a fifth of a second.
QByteArray wav()
{
    QByteArray samples;
    for (int i = 0; i < 1600; ++i) {
        const qint16 v = qint16((i / 8) % 2 ? 8000 : -8000);
        samples.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    const auto le32 = [](quint32 n) {
        QByteArray b;
        for (int shift = 0; shift < 32; shift += 8)
            b.append(char((n >> shift) & 0xff));
        return b;
    };
    QByteArray out = "RIFF" + le32(quint32(36 + samples.size())) + "WAVEfmt " + le32(16);
    out += QByteArray("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000);
    out += QByteArray("\x02\x00\x10\x00", 4) + "data" + le32(quint32(samples.size()));
    return out + samples;
}

// A MIDI file of one note: middle C for a beat.
QByteArray midi()
{
    return QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60"
                      "MTrk\x00\x00\x00\x0c\x00\x90\x3c\x64\x60\x80\x3c\x40\x00\xff\x2f\x00",
        34);
}

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Answer)

class TestLinks : public QObject {
    Q_OBJECT
    QTemporaryDir m_base;
    QString m_root; // the content folder, inside m_base
    std::unique_ptr<testing::ScreensFixture> m_screens;
    testing::TestApp* m_app = nullptr;
    platform::Form* m_clicked = nullptr; // Form17: its links are clicked
    platform::Form* m_scripted = nullptr; // Form18: never touched, its script acts alone
    std::unique_ptr<QSignalSpy> m_pointed; // the links the engine says are under the pointer

    QString pointedLink() const
    {
        return m_pointed->isEmpty() ? QString() : m_pointed->last().first().toString();
    }

    // Loads a page holding one link, or a script that follows it by itself.
    bool loadLinkPage(
        platform::BrowserView* v, const QString& name, const QString& href, bool scripted)
    {
        // The link goes into the page as written, inside quotes, so a row's href must hold no
        // quote itself. Percent escapes pass through untouched and are left for the program to
        // work out.
        const QByteArray link = href.toUtf8();
        if (!testing::writePage(m_root, name,
                scripted ? "<script>setTimeout(function () { location.href = '" + link
                        + "'; }, 0);</script>"
                         : "<a id=\"go\" href=\"" + link
                        + "\" style=\"display:block;height:60px\">go</a>"))
            return false;
        // The page is opened by its path in "1/", so the relative links of the rows start from
        // that folder: "task.DOC" means 1/task.DOC.
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/") + name); });
        return testing::showsPage(v, name);
    }

    // The page a slide show saved as web pages shows a browser it was not made for: a
    // notice with a link to its slides, titled with its file's name.
    bool writeSlideExportNotice(const QString& name)
    {
        const QByteArray stem = name.left(name.lastIndexOf('.')).toUtf8();
        return testing::writeFile(m_root + QStringLiteral("/1/") + name,
            "<html><head><meta http-equiv=Content-Type content=\"text/html; "
            "charset=windows-1251\"><meta name=ProgId content=PowerPoint.Slide>"
            "<meta name=Generator content=\"Microsoft PowerPoint 11\"><title>"
                + name.toUtf8()
                + "</title><script>var msie = navigator.appVersion.indexOf('MSIE ');</script>"
                  "</head><body><font face=Arial size=2><b><p>This presentation contains content "
                  "that your browser may not be able to show properly. This presentation was "
                  "optimized for more recent versions of Microsoft Internet Explorer.</p><p>If you "
                  "would like to proceed anyway, click <a href=\""
                + stem + "_files/frame.htm\">here</a>.</p></b></font></body></html>");
    }

    // A picture of one pixel, 1/pic.bmp.
    bool writePicture()
    {
        return testing::writeFile(m_root + QStringLiteral("/1/pic.bmp"),
            QByteArray::fromBase64(
                "Qk06AAAAAAAAADYAAAAoAAAAAQAAAAEAAAABABgAAAAAAAQAAAAAAAAAAAAAAAAA"
                "AAAAAAAAAAD/AA=="));
    }

    // A click where the reader would make it, once the page has drawn (the engine drops the
    // mouse on a page it has not drawn).
    bool click(platform::BrowserView* v)
    {
        if (!testing::drawn(v))
            return false;
        // The view passes its input to an inner widget, its focus proxy, so the click has to go
        // there. The point (20, 20) lies on the link, which is styled as a block 60 pixels high.
        QTest::mouseClick(v->view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        m_root = m_base.filePath(QStringLiteral("курс"));
        QVERIFY(testing::writeContent(m_root));
        QVERIFY(testing::writePage(m_root, QStringLiteral("задание.htm")));
        QVERIFY(testing::writePage(m_root, QStringLiteral("after.htm")));
        QVERIFY(testing::writeFile(
            m_root + QStringLiteral("/1/TASK.doc"), "\xd0\xcf\x11\xe0 a document"));
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/models.zip"), "PK\x05\x06"));
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/notes.doc"),
            "\x7f"
            "ELF a program"));
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/setup.sh"), "#!/bin/sh\n"));
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/Data.TXT"), "inside the course"));
        QVERIFY(writeSlideExportNotice(QStringLiteral("show.htm")));
        QVERIFY(testing::writeFile(
            m_root + QStringLiteral("/1/show_files/frame.htm"), "<title>frame.htm</title>слайды"));
        QVERIFY(writeSlideExportNotice(QStringLiteral("lost.htm")));
        QVERIFY(
            testing::writeFile(m_base.filePath(QStringLiteral("outside.doc")), "\xd0\xcf\x11\xe0"));
        QVERIFY(testing::writeFile(
            m_base.filePath(QStringLiteral("secret.txt")), "outside the course"));
        QCOMPARE(
            ::symlink(QFile::encodeName(m_base.filePath(QStringLiteral("secret.txt"))).constData(),
                QFile::encodeName(m_root + QStringLiteral("/1/link.txt")).constData()),
            0);

        m_screens = std::make_unique<testing::ScreensFixture>(
            m_root, [](testing::TestApp& t) { presentation::installPlacement(*t.app); });
        m_app = &m_screens->t;
        QVERIFY2(m_screens->ready(), qPrintable(m_screens->error()));
        m_clicked = Screens().find(QStringLiteral("Form17"));
        m_scripted = Screens().find(QStringLiteral("Form18"));
        QVERIFY(testing::show(m_clicked));
    }

    // The pointer off any link again: the engine tells of a link under it only when that
    // changes, and the next page's link may lead to the same address.
    void cleanup()
    {
        if (!m_pointed || pointedLink().isEmpty())
            return;
        testing::evaluate(browser(m_clicked), QStringLiteral("document.activeElement.blur()"));
        testing::moveTo(testing::surface(browser(m_clicked)), QPoint(20, 300));
        QVERIFY(testing::waitUntil([&] { return pointedLink().isEmpty(); }));
    }

    void cleanupTestCase()
    {
        m_pointed.reset();
        m_app = nullptr;
        m_screens.reset();
    }

    void follow_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("result"); // the page shown, or the file handed over

        QTest::newRow("page named in another case")
            << "LAB4.HTM" << false << Outcome::Shows << "lab4.htm";
        QTest::newRow("windows-1251 link")
            << "%E7%E0%E4%E0%ED%E8%E5.htm" << false << Outcome::Shows << "задание.htm";
        QTest::newRow("document in another case")
            << "task.DOC" << false << Outcome::Desktop << "1/TASK.doc";
        QTest::newRow("archive") << "MODELS.ZIP" << false << Outcome::Desktop << "1/models.zip";
        QTest::newRow("program named as a document")
            << "notes.doc" << false << Outcome::Refused << "notes.doc";
        QTest::newRow("script") << "setup.sh" << false << Outcome::Refused << "setup.sh";
        QTest::newRow("document outside the folder")
            << "../../outside.doc" << false << Outcome::Nothing << "";
        QTest::newRow("script opens a document by itself")
            << "task.doc" << true << Outcome::Nothing << "";
        QTest::newRow("script runs a program by itself")
            << "setup.sh" << true << Outcome::Nothing << "";
        // Links to the author's own disk find the course's copy: the longest tail of the path
        // that the course holds.
        QTest::newRow("file address on the author's disk")
            << "file:///C:/Курс/1/lab4.htm" << false << Outcome::Shows << "lab4.htm";
        QTest::newRow("author's path with backslashes")
            << "C:\\Курс\\1\\LAB4.htm" << false << Outcome::Shows << "lab4.htm";
        QTest::newRow("author's drive with a bar")
            << "file:///D|/Мои документы/Курс/1/lab4.htm" << false << Outcome::Shows << "lab4.htm";
        QTest::newRow("author's file the course lacks")
            << "file:///C:/Курс/1/lab99.htm" << false << Outcome::NotInCourse
            << "C:\\Курс\\1\\lab99.htm";
        QTest::newRow("a slide show's web export: its slides, not its notice")
            << "show.htm" << false << Outcome::Shows << "frame.htm";
        QTest::newRow("a web export whose slides the course lacks: its notice")
            << "lost.htm" << false << Outcome::Shows << "lost.htm";
        QTest::newRow("author's backslash path the course lacks")
            << "c:\\Курс\\lab99.htm" << false << Outcome::NotInCourse << "C:\\Курс\\lab99.htm";
    }

    void follow()
    {
        QFETCH(QString, href);
        QFETCH(bool, scripted);
        QFETCH(Outcome, outcome);
        QFETCH(QString, result);
        m_app->shell.opened.clear();
        m_app->report.texts.clear();
        platform::BrowserView* v = browser(scripted ? m_scripted : m_clicked);
        const QString page = QStringLiteral("links%1.htm").arg(QTest::currentDataTag()).remove(' ');
        QVERIFY(loadLinkPage(v, page, href, scripted));
        if (!scripted)
            QVERIFY(click(v));

        switch (outcome) {
        case Outcome::Shows:
            QVERIFY2(testing::showsPage(v, result), qPrintable(v->view()->url().toString()));
            break;
        case Outcome::Desktop:
            QVERIFY(testing::waitUntil([&] { return !m_app->shell.opened.isEmpty(); }));
            QCOMPARE(m_app->shell.opened, QStringList{m_root + QLatin1Char('/') + result});
            QVERIFY(m_app->report.texts.isEmpty());
            break;
        case Outcome::Refused:
            QVERIFY(testing::waitUntil([&] { return !m_app->report.texts.isEmpty(); }));
            QCOMPARE(m_app->report.texts.size(), 1);
            QVERIFY2(
                m_app->report.texts[0].contains(QStringLiteral("«%1» — программа").arg(result)),
                qPrintable(m_app->report.texts[0]));
            QVERIFY(m_app->shell.opened.isEmpty());
            break;
        case Outcome::NotInCourse:
            QVERIFY(testing::waitUntil(
                [&] { return v->view()->title() == QStringLiteral("Файла нет в курсе"); }));
            QVERIFY2(testing::evaluate(v, QStringLiteral("document.body.innerText"))
                         .toString()
                         .contains(QStringLiteral("«%1» на диске компьютера").arg(result)),
                qPrintable(
                    testing::evaluate(v, QStringLiteral("document.body.innerText")).toString()));
            QVERIFY(m_app->shell.opened.isEmpty());
            break;
        case Outcome::Nothing:
            // Navigations are decided in turn: once a later one has arrived, the link's
            // has been decided.
            testing::evaluate(
                v, QStringLiteral("setTimeout(() => location.href = 'after.htm', 100)"));
            QVERIFY(testing::showsPage(v, QStringLiteral("after.htm")));
            QVERIFY2(m_app->shell.opened.isEmpty(), qPrintable(m_app->shell.opened.join('|')));
            QVERIFY2(m_app->report.texts.isEmpty(), qPrintable(m_app->report.texts.join('|')));
            break;
        }
    }

    // An external address leaves the textbook only by the reader's own click on a link to
    // it, or Enter on it, and only once they say "Открыть" in the box that shows it whole.
    // Whatever a page's script does, in answer to the reader's keys and clicks or on its
    // own, reaches no desktop browser.
    void externalAddresses_data()
    {
        QTest::addColumn<QByteArray>("link"); // the page's link: href, and target if any
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("handed"); // the address the box shows and the desktop
                                             // gets; empty: no box at all
        const QByteArray address("https://example.org/a%20b?q=1&x=%D0%B0");
        const QByteArray none;
        QTest::newRow("click on the link")
            << address << none << Reader::ClicksLink << Answer::Open << QString(address);
        QTest::newRow("click on the link, then Отмена")
            << address << none << Reader::ClicksLink << Answer::Cancel << QString(address);
        QTest::newRow("click on the link again after Отмена")
            << address << none << Reader::ClicksLinkAgain << Answer::Open << QString(address);
        QTest::newRow("Enter on the link")
            << address << none << Reader::EntersOnLink << Answer::Open << QString(address);
        QTest::newRow("click on a link to a new window")
            << address + "\" target=\"_blank" << none << Reader::ClicksLink << Answer::Open
            << QString(address);
        QTest::newRow("mail link")
            << QByteArray("mailto:teacher@example.org") << none << Reader::ClicksLink
            << Answer::Open << QStringLiteral("mailto:teacher@example.org");
        QTest::newRow("host in another script shown in ASCII")
            << QByteArray("http://пример.рф/") << none << Reader::ClicksLink << Answer::Open
            << QStringLiteral("http://xn--e1afmkfd.xn--p1ai/");
        const QByteArray typed("'http://example.org/after-key?typed=my%20password'");
        const QByteArray own("const own = document.createElement('a'); own.href = " + typed
            + "; document.body.append(own);");
        QTest::newRow("script clicks a link of its own after a key")
            << address << own + "addEventListener('keydown', () => own.click());"
            << Reader::PressesKey << Answer::Open << QString();
        QTest::newRow("script clicks a link of its own after a click")
            << address
            << own
                + "addEventListener('mousedown', e => { if (e.target.id != 'go') own.click(); });"
            << Reader::ClicksBesideLink << Answer::Open << QString();
        QTest::newRow("script clicks the link under the pointer after a key")
            << address
            << QByteArray(
                   "addEventListener('keydown', () => document.getElementById('go').click());")
            << Reader::PressesKey << Answer::Open << QString();
        QTest::newRow("script opens a window after a key")
            << address << "addEventListener('keydown', () => window.open(" + typed + "));"
            << Reader::PressesKey << Answer::Open << QString();
        QTest::newRow("script opens a window after a click")
            << address << "addEventListener('mousedown', () => window.open(" + typed + "));"
            << Reader::ClicksBesideLink << Answer::Open << QString();
        QTest::newRow("script clicks the link the pointer comes to after a click beside it")
            << address
            << QByteArray("document.getElementById('go').addEventListener('mouseover', e => "
                          "e.target.click());")
            << Reader::ClicksBesideThenPoints << Answer::Open << QString();
        QTest::newRow("link that changes its address as it is clicked")
            << address
            << "document.getElementById('go').addEventListener('mousedown', e => e.target.href = "
                + typed + ");"
            << Reader::ClicksLink << Answer::Open << QString();
        QTest::newRow("script clicks and opens on its own")
            << address << own + "setTimeout(() => { own.click(); window.open(" + typed + "); }, 0);"
            << Reader::Nothing << Answer::Open << QString();
    }

    void externalAddresses()
    {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, script);
        QFETCH(Reader, reader);
        QFETCH(Answer, answer);
        QFETCH(QString, handed);
        m_app->shell.addresses.clear();
        platform::BrowserView* v = browser(m_clicked);
        QVERIFY(testing::show(m_clicked));
        m_clicked->activateWindow();
        const QString page = QStringLiteral("external%1.htm")
                                 .arg(QString::fromUtf8(QTest::currentDataTag())
                                          .remove(QRegularExpression(QStringLiteral("\\W"))));
        QVERIFY(testing::writePage(m_root, page,
            "<a id=\"go\" href=\"" + link
                + "\" style=\"display:block;height:60px\">go</a><div style=\"height:400px\"></div>"
                  "<script>"
                + script + "</script>"));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/") + page); });
        QVERIFY(testing::showsPage(v, page));
        QVERIFY(testing::drawn(v));
        QWidget* surface = testing::surface(v);
        m_pointed = std::make_unique<QSignalSpy>(v->view()->page(), &QWebEnginePage::linkHovered);
        // Onto the link from below it, as the reader's pointer comes. The engine merges
        // quick moves into one, and tells of the link under the pointer only when that
        // changes: the page has seen the pointer below the link before it comes onto it.
        testing::evaluate(v,
            QStringLiteral("window.pointerY = -1;"
                           "addEventListener('mousemove', e => window.pointerY = e.clientY);"));
        const auto pointAtLink = [&] {
            for (int tries = 0; tries < 10; ++tries) {
                testing::moveTo(surface, QPoint(20, 300));
                if (!testing::waitUntil(
                        [&] {
                            return testing::evaluate(v, QStringLiteral("window.pointerY")) == 300;
                        },
                        1000))
                    continue;
                testing::moveTo(surface, QPoint(20, 20));
                if (testing::waitUntil([&] { return !pointedLink().isEmpty(); }, 1000))
                    return true;
            }
            return false;
        };
        // A click as the window system delivers it, where the pointer is.
        const auto click = [&](QPoint at) {
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(type, at, surface->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
                QApplication::sendEvent(surface, &e);
            }
        };
        switch (reader) {
        case Reader::ClicksLink:
            QVERIFY(pointAtLink());
            click(QPoint(20, 20));
            break;
        case Reader::ClicksLinkAgain: {
            QVERIFY(pointAtLink());
            click(QPoint(20, 20));
            QDialog* first = nullptr;
            QVERIFY(testing::waitUntil([&] { return (first = addressBox()) != nullptr; }));
            QTest::mouseClick(
                first->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
            QVERIFY(testing::waitUntil([] { return !addressBox(); }));
            click(QPoint(20, 20));
            break;
        }
        case Reader::EntersOnLink:
            surface->setFocus();
            QTest::keyClick(surface, Qt::Key_Tab);
            QVERIFY(testing::waitUntil([&] { return !pointedLink().isEmpty(); }));
            QTest::keyClick(surface, Qt::Key_Return);
            break;
        case Reader::PressesKey:
            // With the pointer resting on the link.
            QVERIFY(pointAtLink());
            surface->setFocus();
            QTest::keyClick(surface, Qt::Key_A);
            break;
        case Reader::ClicksBesideLink:
            testing::moveTo(surface, QPoint(20, 200));
            click(QPoint(20, 200));
            break;
        case Reader::ClicksBesideThenPoints:
            testing::moveTo(surface, QPoint(20, 200));
            click(QPoint(20, 200));
            // Later than the engine could tell of the link the click itself was on.
            QTest::qWait(600);
            QVERIFY(pointAtLink());
            break;
        case Reader::Nothing:
            break;
        }

        if (handed.isEmpty()) {
            // Navigations are decided in turn: once a later one has arrived, the page's own
            // have been decided.
            testing::evaluate(
                v, QStringLiteral("setTimeout(() => location.href = 'after.htm', 300)"));
            QVERIFY(testing::showsPage(v, QStringLiteral("after.htm")));
            QVERIFY(!addressBox());
            QCOMPARE(m_app->shell.addresses, QList<QUrl>());
            // A window the script opened is gone again.
            QVERIFY(testing::waitUntil([] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::none_of(windows.begin(), windows.end(),
                    [](QWidget* w) { return w->objectName() == QLatin1String("pageWindow"); });
            }));
            return;
        }
        QDialog* box = nullptr;
        QVERIFY(testing::waitUntil([&] { return (box = addressBox()) != nullptr; }));
        QCOMPARE(box->windowTitle(), QStringLiteral("Открыть в браузере?"));
        QCOMPARE(box->findChild<QPlainTextEdit*>(QStringLiteral("address"))->toPlainText(), handed);
        auto* open = box->findChild<QPushButton*>(QStringLiteral("open"));
        auto* cancel = box->findChild<QPushButton*>(QStringLiteral("cancel"));
        QCOMPARE(open->text(), QStringLiteral("Открыть"));
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        // Nothing leaves before the reader answers, and the page stays.
        QVERIFY(m_app->shell.addresses.isEmpty());
        QVERIFY(testing::showsPage(v, page));
        QTest::mouseClick(answer == Answer::Open ? open : cancel, Qt::LeftButton);
        QVERIFY(testing::waitUntil([] { return !addressBox(); }));
        if (answer == Answer::Open)
            QCOMPARE(m_app->shell.addresses, QList<QUrl>{QUrl(handed)});
        else
            QVERIFY(m_app->shell.addresses.isEmpty());
    }

    // A hidden screen's page goes on at once: its first alert waits for the screen, the next
    // ones are let go, its question is declined. Shown, the screen brings the one alert up
    // in a Russian box over it.
    void dialogsOfAHiddenScreen()
    {
        platform::Form* form = Screens().find(QStringLiteral("Form19"));
        QVERIFY(!form->isVisible());
        platform::BrowserView* v = browser(form);
        QVERIFY(testing::writePage(m_root, QStringLiteral("asks.htm"),
            "<script>window.answer = "
            "confirm('Продолжить?'); alert('Первое'); alert('Второе');"
            "window.done = true;</script>"));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/asks.htm")); });
        QVERIFY(testing::showsPage(v, QStringLiteral("asks.htm")));
        QVERIFY(testing::waitUntil(
            [&] { return testing::evaluate(v, QStringLiteral("window.done")).toBool(); }));
        QCOMPARE(testing::evaluate(v, QStringLiteral("window.answer")), QVariant(false));
        const auto boxes = [form] {
            QList<QMessageBox*> shown;
            for (QMessageBox* b : form->findChildren<QMessageBox*>(QStringLiteral("pageDialog")))
                if (b->isVisible())
                    shown << b;
            return shown;
        };
        QVERIFY(boxes().isEmpty());

        form->setShown(true);
        QVERIFY(testing::waitUntil([&] { return boxes().size() == 1; }));
        QMessageBox* box = boxes().first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Сообщение веб-страницы"));
        QCOMPARE(box->text(), QStringLiteral("Первое"));
        box->accept();
        QVERIFY(testing::waitUntil([&] { return !boxes().contains(box); }));
        // "Второе" was let go while the screen was hidden.
        testing::waitUntil([] { return false; }, 300);
        QVERIFY(boxes().isEmpty());
        form->setShown(false);
    }

    // A page converted to UTF-8 with its windows-1251 declaration left in reads as UTF-8; a
    // real windows-1251 page as it declares. Its pictures load from its own folder.
    void charsets_data()
    {
        QTest::addColumn<QByteArray>("text"); // the page's title and body, in its bytes
        QTest::addColumn<QString>("charset"); // as the engine reads it
        const QString words = QStringLiteral("Ёжик в тумане");
        QTest::newRow("converted to UTF-8, old declaration left in") << words.toUtf8() << "UTF-8";
        QStringEncoder cp1251("windows-1251");
        QTest::newRow("windows-1251 as declared")
            << QByteArray(cp1251.encode(words)) << "windows-1251";
    }

    void charsets()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, charset);
        platform::BrowserView* v = browser(m_clicked);
        const QString name = QStringLiteral("charset-%1.htm").arg(charset);
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/") + name,
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=windows-1251\"><title>"
                + text + "</title></head><body><p>" + text
                + "</p><img id=\"pic\" src=\"PIC.BMP\"></body></html>"));
        QVERIFY(writePicture());
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/") + name); });
        QVERIFY(testing::waitUntil([&] {
            return v->view()->title() == QStringLiteral("Ёжик в тумане")
                && v->view()->url().fileName() == name;
        }));
        QCOMPARE(testing::evaluate(v, QStringLiteral("document.characterSet")).toString(), charset);
        QCOMPARE(testing::evaluate(v, QStringLiteral("document.body.innerText")).toString(),
            QStringLiteral("Ёжик в тумане"));
        QVERIFY(testing::waitUntil([&] {
            return testing::evaluate(
                       v, QStringLiteral("document.getElementById('pic').naturalWidth"))
                       .toInt()
                == 1;
        }));
    }

    // window.open with a size opens a window of that size, kept within the display.
    void newWindowSize_data()
    {
        QTest::addColumn<QString>("features");
        QTest::addColumn<QSize>("size"); // empty: the whole work area
        QTest::newRow("as asked") << "width=420,height=300" << QSize(420, 300);
        QTest::newRow("larger than the display") << "width=5000,height=4000" << QSize();
    }

    void newWindowSize()
    {
        QFETCH(QString, features);
        QFETCH(QSize, size);
        platform::BrowserView* v = browser(m_clicked);
        const QString name = QStringLiteral("opener%1.htm").arg(size.width());
        QVERIFY(testing::writePage(m_root, name,
            "<a id=\"go\" href=\"#\" style=\"display:block;height:60px\" onclick=\"window.open("
            "'after.htm', '', '"
                + features.toUtf8() + "'); return false;\">go</a>"));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/") + name); });
        QVERIFY(testing::showsPage(v, name));
        QVERIFY(testing::waitUntil([&] {
            return testing::evaluate(v, QStringLiteral("!!document.getElementById('go')")).toBool();
        }));
        QVERIFY(click(v));
        QWidget* window = nullptr;
        QVERIFY(testing::waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("pageWindow") && w->isVisible())
                    window = w;
            return window != nullptr;
        }));
        const QRect area = window->screen()->availableGeometry();
        const qreal zoom = window->findChild<QWebEngineView*>()->zoomFactor();
        const QSize want = size.isEmpty() ? area.size() : (QSizeF(size) * zoom).toSize();
        QVERIFY2(testing::waitUntil([&] { return window->size() == want; }),
            qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
        QVERIFY(area.contains(window->geometry()));
        window->close();
    }

    // In a frameset, a table of contents that links to the author's disk opens the course's
    // copy in the frame it targets; a picture named so shows.
    void authorPathInAFrame()
    {
        platform::BrowserView* v = browser(m_clicked);
        QVERIFY(testing::writePage(m_root, QStringLiteral("toc.htm"),
            "<a id=\"go\" href=\"C:\\Курс\\1\\lab4.htm\" target=\"main\" "
            "style=\"display:block;height:60px\">go</a><img id=\"pic\" "
            "src=\"D:\\Курс\\1\\pic.bmp\">"));
        QVERIFY(writePicture());
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/frames.htm"),
            "<html><head><title>frames.htm</title></head><frameset cols=\"300,*\">"
            "<frame name=\"toc\" src=\"toc.htm\"><frame name=\"main\" src=\"after.htm\">"
            "</frameset></html>"));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/frames.htm")); });
        QVERIFY(testing::showsPage(v, QStringLiteral("frames.htm")));
        const auto inFrame = [&](const QString& frame, const QString& script) {
            return testing::evaluate(v, QStringLiteral("frames['%1'].%2").arg(frame, script));
        };
        QVERIFY(testing::waitUntil([&] {
            return inFrame(QStringLiteral("toc"),
                       QStringLiteral("document.getElementById('pic').naturalWidth"))
                       .toInt()
                == 1;
        }));
        QVERIFY(click(v));
        QVERIFY(testing::waitUntil([&] {
            return inFrame(QStringLiteral("main"), QStringLiteral("document.title")).toString()
                == QStringLiteral("lab4.htm");
        }));
        QCOMPARE(v->view()->url().fileName(), QStringLiteral("frames.htm"));
    }

    // A page that offers to bookmark itself goes on, and nothing comes of it.
    void addFavoriteDoesNothing()
    {
        platform::BrowserView* v = browser(m_clicked);
        m_app->report.texts.clear();
        QVERIFY(testing::writePage(m_root, QStringLiteral("favourite.htm"),
            "<script>window.external.AddFavorite(location.href, 'Курс');"
            "window.external.addFavorite(location.href, 'Курс'); window.after = true;</script>"));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/favourite.htm")); });
        QVERIFY(testing::showsPage(v, QStringLiteral("favourite.htm")));
        QVERIFY(testing::waitUntil([&] {
            return testing::evaluate(v, QStringLiteral("window.after === true")).toBool();
        }));
        QVERIFY(m_app->report.texts.isEmpty());
    }

    // A page's background sound plays once as the page comes, from the course folder only.
    void backgroundSound_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("played"); // relative to the course; empty: none
        QTest::newRow("a WAV beside the page")
            << QByteArray("<bgsound src=\"ring.wav\" loop=infinite>") << "1/ring.wav";
        QTest::newRow("a WAV named in another case")
            << QByteArray("<BGSOUND SRC=\"Sounds/RING.WAV\">") << "1/sounds/ring.wav";
        QTest::newRow("a MIDI tune")
            << QByteArray("<bgsound src=tune.mid loop=-1>") << "1/tune.mid";
        QTest::newRow("a sound outside the course")
            << QByteArray("<bgsound src=\"../../outside.wav\">") << "";
        QTest::newRow("a link inside pointing out")
            << QByteArray("<bgsound src=\"link.wav\">") << "";
        QTest::newRow("a page of the course named as a sound")
            << QByteArray("<bgsound src=\"lab4.htm\">") << "";
        QTest::newRow("no sound") << QByteArray("<p>тишина") << "";
    }
    void backgroundSound()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, played);
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/ring.wav"), wav()));
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/sounds/ring.wav"), wav()));
        QVERIFY(testing::writeFile(m_root + QStringLiteral("/1/tune.mid"), midi()));
        QVERIFY(testing::writeFile(m_base.filePath(QStringLiteral("outside.wav")), wav()));
        QFile::remove(m_root + QStringLiteral("/1/link.wav"));
        QVERIFY(QFile::link(m_base.filePath(QStringLiteral("outside.wav")),
            m_root + QStringLiteral("/1/link.wav")));
        platform::BrowserView* v = browser(m_clicked);
        auto* sound = v->view()->findChild<platform::BackgroundSound*>();
        QVERIFY(sound);
        const QString page = QStringLiteral("sound-%1.htm")
                                 .arg(QString::fromUtf8(QTest::currentDataTag()))
                                 .replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(testing::writePage(m_root, page, body));
        QSignalSpy looked(sound, &platform::BackgroundSound::lookedUp);
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/") + page); });
        QVERIFY(testing::showsPage(v, page));
        QVERIFY(testing::waitUntil([&] { return looked.count() > 0; }));
        if (played.isEmpty()) {
            QCOMPARE(sound->source(), QUrl());
            return;
        }
        QCOMPARE(sound->source(), QUrl::fromLocalFile(m_root + QLatin1Char('/') + played));
        QMediaPlayer* player = sound->player();
        QVERIFY(player);
        QCOMPARE(player->loops(), 1);
        QVERIFY2(testing::waitUntil([&] {
            return player->playbackState() == QMediaPlayer::PlayingState
                || player->mediaStatus() == QMediaPlayer::EndOfMedia;
        }),
            qPrintable(player->errorString()));
        // Gone with the page.
        QVERIFY(testing::writePage(m_root, QStringLiteral("after.htm")));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/after.htm")); });
        QVERIFY(testing::showsPage(v, QStringLiteral("after.htm")));
        QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
        QCOMPARE(sound->source(), QUrl());
    }

    void reads_data()
    {
        QTest::addColumn<QString>("url"); // relative to the page in 1/
        QTest::addColumn<QString>("text"); // what the script gets; empty: refused
        QTest::newRow("file in the folder, in another case") << "DATA.txt"
                                                             << "inside the course";
        QTest::newRow("file outside the folder")
            << QUrl::fromLocalFile(m_base.filePath(QStringLiteral("secret.txt"))).toString() << "";
        QTest::newRow("up and out by dot-dot") << "../../secret.txt"
                                               << "";
        QTest::newRow("link inside pointing out") << "link.txt"
                                                  << "";
        QTest::newRow("system file") << "file:///etc/passwd"
                                     << "";
        QTest::newRow("the course's copy of a file on the author's disk")
            << "file:///C:/Курс/1/data.txt"
            << "inside the course";
        QTest::newRow("author's file the course lacks") << "file:///C:/Курс/1/none.txt"
                                                        << "";
    }

    void reads()
    {
        QFETCH(QString, url);
        QFETCH(QString, text);
        platform::BrowserView* v = browser(m_clicked);
        QVERIFY(testing::writePage(m_root, QStringLiteral("reader.htm")));
        m_app->app->run([&] { v->navigate(m_root + QStringLiteral("/1/reader.htm")); });
        QVERIFY(testing::showsPage(v, QStringLiteral("reader.htm")));
        // The request is made synchronously, the third argument being false, so the text is there
        // when the expression returns. A refusal throws inside send(), and the catch turns it into
        // the empty text the rows expect.
        const QVariant got = testing::evaluate(v,
            QStringLiteral(
                "(() => { const x = new XMLHttpRequest(); x.open('GET', '%1', false);"
                " try { x.send(); return x.responseText; } catch (e) { return ''; } })()")
                .arg(url));
        QCOMPARE(got.toString(), text);
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestLinks>(argc, argv);
}

#include "tst_links.moc"
