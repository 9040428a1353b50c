// The demonstrations course pages embed for the browser plug-ins of their day play in the
// box their author gave them: Flash through the shipped Ruffle, VRML 97 and X3D through the
// shipped X_ITE. What the display shows of each box is compared over time and against a
// blank box. A page without one gets no script of the textbook's; a Java applet keeps its
// author's text; the players read nothing outside the course.
#include "files/ContentNames.h"
#include "tests/support/BrowserDriving.h"
#include "tests/support/ContentFixture.h"
#include "web/ContentPage.h"
#include "web/Demonstrations.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QtTest>

namespace {

enum class Shows { Movie, Model };

// The share of the image's most common colour: 1 for a blank box.
double blankness(const QImage& image)
{
    QHash<QRgb, int> counts;
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, ++counts[image.pixel(x, y) & 0xF0F0F0]);
    return image.isNull() ? 1.0 : double(most) / double(image.width() * image.height());
}

} // namespace

Q_DECLARE_METATYPE(Shows)

class TestDemonstrations : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QByteArray m_root;
    QWebEngineView* m_view = nullptr;
    platform::ContentPage* m_page = nullptr;
    bool m_webgl = false;

    QVariant evaluate(const QString& script)
    {
        auto result = std::make_shared<std::optional<QVariant>>();
        m_page->runJavaScript(script, [result](const QVariant& r) { *result = r; });
        if (!testing::waitUntil([&] { return result->has_value(); }, 10000))
            return {};
        return **result;
    }

    bool load(const QString& name)
    {
        const QUrl url = files::fileUrl(m_root + '/' + name.toUtf8());
        QSignalSpy loaded(m_page, &QWebEnginePage::loadFinished);
        m_view->setUrl(url);
        return testing::waitUntil([&] {
            return !loaded.isEmpty() && m_view->url() == url && m_view->title() == name
                && !m_page->isLoading();
        });
    }

    bool hasScript() const
    {
        return !m_page->scripts().find(QStringLiteral("textbook-demonstrations")).isEmpty();
    }

    // What the display shows of the page's element, by a CSS selector; null when none.
    QImage shown(const QString& selector)
    {
        const QVariantList r = evaluate(
            QStringLiteral("(() => { const e = document.querySelector('%1'); if (!e) return null;"
                           " const b = e.getBoundingClientRect();"
                           " return [b.x, b.y, b.width, b.height]; })()")
                .arg(selector))
                                   .toList();
        if (r.size() != 4 || r[2].toInt() < 4 || r[3].toInt() < 4)
            return {};
        return testing::onScreen(m_view).copy(
            QRect(r[0].toInt() + 2, r[1].toInt() + 2, r[2].toInt() - 4, r[3].toInt() - 4));
    }

    void writePage(const QString& name, const QByteArray& body)
    {
        QVERIFY(testing::writeFile(QString::fromUtf8(m_root) + u'/' + name,
            "<html><head><meta charset=\"utf-8\"><title>" + name.toUtf8()
                + "</title></head><body style=\"margin:10px;background:#fff\">" + body
                + "</body></html>"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = QFile::encodeName(m_dir.path());
        QVERIFY2(!platform::Demonstrations::partsDir().isEmpty(), "the players are not built");
        QProcess make;
        make.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-B"), QStringLiteral(TEXTBOOK_DEMONSTRATIONS_MAKER), m_dir.path()});
        QVERIFY(make.waitForFinished(30000));
        QCOMPARE(make.exitCode(), 0);
        // Flash as Dreamweaver wrote it: the ActiveX <object> and, inside it, the <embed>.
        writePage(QStringLiteral("flash-object.htm"),
            "<p>Движение</p><object id=\"box\" "
            "classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"400\" "
            "height=\"300\"><param name=\"movie\" value=\"demo.swf\"><param name=\"quality\" "
            "value=\"high\"><embed src=\"demo.swf\" quality=\"high\" width=\"400\" height=\"300\" "
            "type=\"application/x-shockwave-flash\"></embed></object>");
        writePage(QStringLiteral("flash-embed.htm"),
            "<embed src=\"demo.swf\" width=\"400\" height=\"300\">");
        writePage(QStringLiteral("vrml-embed.htm"),
            "<embed src=\"teapot.wrl\" width=\"400\" height=\"300\">");
        writePage(QStringLiteral("vrml-cortona.htm"),
            "<object classid=\"CLSID:86A88967-7A20-11D2-8EDA-00600818EDB1\" width=\"400\" "
            "height=\"300\"><param name=\"src\" value=\"teapot.wrl\">"
            "Для просмотра нужен Cortona VRML Client</object>");
        QVERIFY(testing::writeFile(m_dir.filePath(QStringLiteral("frames.htm")),
            "<html><head><title>frames.htm</title></head><frameset cols=\"100,*\">"
            "<frame src=\"plain.htm\"><frame name=\"main\" src=\"flash-embed.htm\">"
            "</frameset></html>"));
        QVERIFY(testing::writeFile(m_dir.filePath(QStringLiteral("toc-frames.htm")),
            "<html><head><title>toc-frames.htm</title></head><frameset cols=\"100,*\">"
            "<frame src=\"toc.htm\"><frame name=\"main\" src=\"applet.htm\">"
            "</frameset></html>"));
        writePage(QStringLiteral("toc.htm"),
            "<a href=\"applet.htm\" target=\"main\">Апплет</a><br>"
            "<a href=\"flash-embed.htm#top\" target=\"main\">Движение</a>");
        writePage(QStringLiteral("plain.htm"), "<p>Текст без демонстраций</p><img src=\"x.bmp\">");
        writePage(QStringLiteral("applet.htm"),
            "<applet code=\"Demo.class\" width=\"300\" height=\"200\">Для просмотра апплета "
            "нужна Java</applet>");
        platform::ContentInterceptor::allowRoot(m_root);
        m_view = new QWebEngineView;
        m_page = new platform::ContentPage(platform::BrowserEngine::profile(), m_view);
        m_view->setPage(m_page);
        m_view->resize(640, 480);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        QVERIFY(load(QStringLiteral("plain.htm")));
        m_webgl = evaluate(QStringLiteral("(() => { const c = document.createElement('canvas');"
                                          " return !!(c.getContext('webgl2') ||"
                                          " c.getContext('webgl')); })()"))
                      .toBool();
        qInfo() << "WebGL in this engine:" << m_webgl;
        // Asked for, it must be there: else the models' boxes would go untested.
        if (!qEnvironmentVariableIsEmpty("TEXTBOOK_TEST_SOFTWARE_GL"))
            QVERIFY(m_webgl);
    }

    void cleanupTestCase() { delete m_view; }

    void plays_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Shows>("shows");
        QTest::newRow("Flash object with its embed") << "flash-object.htm" << Shows::Movie;
        QTest::newRow("Flash embed alone") << "flash-embed.htm" << Shows::Movie;
        QTest::newRow("VRML embed") << "vrml-embed.htm" << Shows::Model;
        QTest::newRow("VRML in Cortona's object") << "vrml-cortona.htm" << Shows::Model;
    }

    void plays()
    {
        QFETCH(QString, page);
        QFETCH(Shows, shows);
        QVERIFY(load(page));
        QVERIFY(hasScript());
        if (shows == Shows::Movie) {
            // Ruffle's player stands in the box, the author's size kept, and the square moves.
            const QString player = QStringLiteral("ruffle-embed, ruffle-object, ruffle-player");
            QVERIFY(testing::waitUntil([&] { return blankness(shown(player)) < 0.98; }));
            const QVariantList size
                = evaluate(QStringLiteral("(() => { const b = document.querySelector('%1')"
                                          ".getBoundingClientRect(); return [b.width, b.height];"
                                          " })()")
                               .arg(player))
                      .toList();
            QCOMPARE(size, (QVariantList{400, 300}));
            const QImage first = shown(player);
            QVERIFY(testing::waitUntil([&] { return shown(player) != first; }, 5000));
            first.save(m_dir.filePath(page + QStringLiteral(".png")));
            return;
        }
        if (!m_webgl) {
            // The box says why it stays empty, in place of the plug-in's grey box.
            QCOMPARE(
                evaluate(QStringLiteral("document.querySelector('.textbook-no-webgl').textContent"))
                    .toString(),
                QStringLiteral("Для показа трёхмерной модели нужна поддержка WebGL"));
            QVERIFY(!evaluate(QStringLiteral("document.body.innerText"))
                         .toString()
                         .contains(QStringLiteral("Cortona")));
            QVERIFY(blankness(shown(QStringLiteral(".textbook-no-webgl"))) < 0.99);
            return;
        }
        // The model is drawn in the box and turns under the mouse.
        const QString canvas = QStringLiteral("x3d-canvas");
        QVERIFY(testing::waitUntil([&] { return blankness(shown(canvas)) < 0.98; }, 30000));
        const QImage before = shown(canvas);
        QWidget* surface = m_view->focusProxy();
        const QPoint from(210, 160);
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(surface, from + QPoint(i * 12, i * 4), 20);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(120, 40));
        QVERIFY(testing::waitUntil([&] { return shown(canvas) != before; }, 5000));
    }

    // A frameset course: the movie plays in the frame whose page holds it.
    void playsInAFrame_data()
    {
        QTest::addColumn<QString>("frameset");
        QTest::addColumn<bool>("followLink");
        QTest::newRow("shown at first") << "frames.htm" << false;
        QTest::newRow("opened from the contents") << "toc-frames.htm" << true;
    }

    void playsInAFrame()
    {
        QFETCH(QString, frameset);
        QFETCH(bool, followLink);
        QVERIFY(load(frameset));
        // As the contents' link opens it in the other frame.
        if (followLink)
            evaluate(QStringLiteral("window.frames[1].location.href = 'flash-embed.htm#top'; 0"));
        const QColor stage(0x20, 0x40, 0xC0);
        QVERIFY(testing::waitUntil(
            [&] { return testing::share(testing::onScreen(m_view), stage) > 0.2; }));
        const QImage first = testing::onScreen(m_view);
        QVERIFY(testing::waitUntil([&] { return testing::onScreen(m_view) != first; }, 5000));
    }

    // Pages without a demonstration load as they always did: nothing of the textbook's in
    // them, also after a page with one.
    void plainPagesGetNoScript_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("first") << "plain.htm";
        QTest::newRow("after a Flash page") << "flash-embed.htm";
    }

    void plainPagesGetNoScript()
    {
        QFETCH(QString, before);
        QVERIFY(load(before));
        QVERIFY(load(QStringLiteral("plain.htm")));
        QVERIFY(!hasScript());
        QCOMPARE(evaluate(QStringLiteral("typeof window.__textbookDemonstrations")).toString(),
            QStringLiteral("undefined"));
        QCOMPARE(evaluate(QStringLiteral("document.scripts.length")).toInt(), 0);
    }

    void appletKeepsItsText()
    {
        QVERIFY(load(QStringLiteral("applet.htm")));
        QVERIFY(!hasScript());
        QVERIFY(evaluate(QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("Для просмотра апплета нужна Java")));
    }

    // A page with a demonstration reads the players' files and the course's, nothing else;
    // a player's file is never shown as a page.
    void readsStayConfined_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("read");
        const QString parts = files::fileUrl(platform::Demonstrations::partsDir()).toString();
        QTest::newRow("the course's movie") << "demo.swf" << true;
        QTest::newRow("a player's file") << parts + "/ruffle/ruffle.js" << true;
        QTest::newRow("out of the players by ..") << parts + "/../../CMakeCache.txt" << false;
        QTest::newRow("a system file") << "file:///etc/hostname" << false;
    }

    void readsStayConfined()
    {
        QFETCH(QString, url);
        QFETCH(bool, read);
        QVERIFY(load(QStringLiteral("flash-embed.htm")));
        evaluate(QStringLiteral("window.got = ''; fetch('%1').then(x => x.arrayBuffer())"
                                ".then(b => window.got = 'read ' + b.byteLength,"
                                " () => window.got = 'refused'); 0")
                     .arg(url));
        QString got;
        QVERIFY(testing::waitUntil([&] {
            got = evaluate(QStringLiteral("window.got")).toString();
            return !got.isEmpty();
        }));
        QCOMPARE(got.startsWith(QStringLiteral("read ")), read);
        QCOMPARE(got != QStringLiteral("read 0"), true);
    }

    void partsAreNoPages()
    {
        const QUrl part
            = files::fileUrl(platform::Demonstrations::partsDir() + "/ruffle/ruffle.js");
        QVERIFY(load(QStringLiteral("plain.htm")));
        m_view->setUrl(part);
        QTest::qWait(0);
        QVERIFY(testing::waitUntil([&] { return !m_page->isLoading(); }));
        QVERIFY(m_view->url() != part || m_view->title() != QStringLiteral("ruffle.js"));
    }
};

int main(int argc, char** argv)
{
    // With TEXTBOOK_TEST_SOFTWARE_GL set, the program's drawing without a GPU is left off
    // and the engine draws WebGL through Mesa's llvmpipe (which it blocks by default), so that the
    // models' own boxes are tested on a display with no GPU too.
    if (qEnvironmentVariableIsEmpty("TEXTBOOK_TEST_SOFTWARE_GL"))
        return testing::runGuiTest<TestDemonstrations>(argc, argv);
    prepareProcess();
    qunsetenv("QT_XCB_GL_INTEGRATION");
    qunsetenv("QT_QUICK_BACKEND");
    std::vector<QByteArray> args{QByteArray(argv[0])};
    for (const QString& s : platform::BrowserEngine::startupSwitches())
        if (s != QLatin1String("--disable-gpu"))
            args.push_back(s.toLatin1());
    args.push_back("--ignore-gpu-blocklist");
    std::vector<char*> argp;
    argp.reserve(args.size() + 1);
    for (QByteArray& a : args)
        argp.push_back(a.data());
    int qtArgc = int(argp.size());
    argp.push_back(nullptr);
    QApplication app(qtArgc, argp.data());
    QApplication::setQuitOnLastWindowClosed(false);
    int code = 0;
    {
        TestDemonstrations test;
        code = QTest::qExec(&test, argc, argv);
    }
    platform::BrowserEngine::shutdown();
    return code;
}

#include "tst_demonstrations.moc"
