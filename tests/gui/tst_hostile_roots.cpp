// Every screen created in a content root whose name holds what a shell or a URL would take
// for syntax: each document view asks for its own file and shows it, each topic, clip and
// slide show resolves to its own file, and nothing named in the path is run.
#include "tests/support/Clips.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/ScreenFixture.h"

#include "core/startup/ScreenRegistry.h"
#include "core/startup/Unit1.h"
#include "media/MediaLayer.h"
#include "player/MediaPlayer.h"
#include "screens/AllScreens.h"
#include "tests/support/FakeMediaLayer.h"
#include "tests/support/TestSupport.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The page each view asks for when its screen is created.
const QList<std::pair<QString, QString>>& startPages()
{
    // clang-format off
    static const QList<std::pair<QString, QString>> pages{
        {"Form6", "4.htm"},      {"Form7", "Unix.htm"},   {"Form9", "2lab.htm"},
        {"Form10", "lab1.htm"},  {"Form12", "Porolnaya zachita.htm"},
        {"Form13", "Pravila zachity.htm"},                {"Form14", "lab2.htm"},
        {"Form15", "lab4.htm"},  {"Form17", "lab5.htm"},  {"Form18", "lab6.htm"},
        {"Form19", "lab7.htm"},  {"Form20", "lab8.htm"},  {"Form21", "lab9.htm"},
        {"Form22", "lab10.htm"}, {"Form23", "lab11.htm"}, {"Form24", "lab12.htm"},
        {"Form25", "lab13.htm"}, {"Form26", "lab14.htm"}, {"Form27", "lab15.htm"},
        {"Form28", "ukaz.htm"},  {"Form30", "3.htm"},     {"Form16", "Str.Vzl.htm"},
    };
    // clang-format on
    return pages;
}

// The place in this list is the number of the title that plays the clip, less one: Label2Click
// must load clips[1], which is "2 .avi" with a blank before the dot. Reordering the list breaks
// that pairing.
const QStringList clips{
    "1.avi", "2 .avi", "3.avi", "4.avi", "5.avi", "6.avi", "7.avi", "8.avi", "9.avi", "10.avi"};

using testing::browser;

// The name filter matches whole names and the search takes files only, so a folder called "$(touch
// pwned)" is not itself a hit. Hidden files and every depth below dir are looked through. It
// returns the paths rather than a yes or no, so a failed comparison prints where each file lies.
QStringList pwnedUnder(const QString& dir)
{
    QStringList found;
    QDirIterator it(dir, {QStringLiteral("pwned")}, QDir::Files | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
} // namespace

// Each row of resolves builds a fresh root under the one temporary folder and creates the screens
// in it, while the clip is made once and shared. The checks lean on Screens(), which the fixture
// must have filled, so nothing may be asked of a form before the fixture reports itself ready.
class TestHostileRoots : public QObject {
    Q_OBJECT
    QTemporaryDir m_base;
    QString m_clip; // a real clip, copied into each root

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        m_clip = m_base.filePath(QStringLiteral("clip.avi"));
        // The clip is kept small, 64 by 48 with 2 seconds at 10 frames a second, 20 frames in all,
        // since it is copied into the root of every row. makeClip answers with an error text, and
        // an empty one means the file was made.
        const QString made = testing::makeClip(m_clip,
            testing::Clip()
                .picture(QStringLiteral("color=c=red"))
                .size(QStringLiteral("64x48"))
                .rate(10)
                .seconds(2));
        QVERIFY2(made.isEmpty(), qPrintable(made));
    }

    void resolves_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("blanks") << "my  text book ";
        QTest::newRow("hash") << "course #3";
        // Without escaping, the "#" would open a URL's fragment and the path would end at "course
        // ".
        QTest::newRow("percent") << "100% %41 %2e%2e";
        // Decoded once too often, "%41" would turn into "A" and "%2e%2e" into "..", so the path
        // would name another folder.
        QTest::newRow("question mark") << "what?x=1";
        // An unescaped "?" would start a query and leave only "what" as the end of the path.
        QTest::newRow("ampersand") << "a&b&&c";
        QTest::newRow("single quotes") << "teacher's 'book'";
        QTest::newRow("double quotes") << "the \"book\"";
        QTest::newRow("command substitution") << "$(touch pwned)";
        QTest::newRow("backticks") << "`touch pwned`";
        QTest::newRow("semicolon and pipe") << "a; touch pwned | touch pwned";
        QTest::newRow("newline") << "line\nbreak";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("cyrillic") << "Учебник 3D Графика";
        // Over 300 characters in all, in folders of 60.
        QString longPath;
        // Each round adds a slash, "folder 0 " and 50 letters, 60 characters together. Six rounds
        // make 360, and dropping the first slash leaves 359, because the root's prefix already
        // ends in one.
        for (int i = 0; i < 6; ++i)
            longPath += QStringLiteral("/folder %1 ").arg(i) + QString(50, QLatin1Char('x'));
        QTest::newRow("over 300 characters") << longPath.mid(1);
    }
    void resolves()
    {
        QFETCH(QString, folder);
        const QString root = m_base.filePath(QStringLiteral("roots/") + folder);
        QVERIFY(QDir().mkpath(root));
        // Length is to be tested by its own row alone. Should the temporary folder's path be so
        // long that another row reaches 300 characters, that row stops here instead of failing for
        // a reason its name does not tell.
        QVERIFY(
            root.size() < 300 || QTest::currentDataTag() == QLatin1String("over 300 characters"));
        // The files must be in place before the fixture is made, because the views ask for their
        // pages as soon as the screens are created.
        QVERIFY(testing::writeContent(root));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Video")));
        // QFile::copy does not overwrite, so this also relies on the row having a folder of its
        // own. Only the first clip is ever played; the others merely have to exist under the right
        // names.
        QVERIFY(QFile::copy(m_clip, root + QStringLiteral("/Video/1.avi")));
        for (const QString& clip : clips.mid(1))
            QVERIFY(testing::writeFile(root + QStringLiteral("/Video/") + clip, "not played here"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Present")));
        for (int n = 1; n <= 5; ++n)
            QVERIFY(
                testing::writeFile(root + QStringLiteral("/Present/%1.ppsx").arg(n), "slide show"));

        // The fixture lives on the stack, so the screens of this root are gone before the next row
        // starts, also when a check below returns early.
        testing::ScreensFixture s(root);
        QVERIFY2(s.ready(), qPrintable(s.error()));
        testing::TestApp& t = s.t;

        for (const auto& [form, page] : startPages()) {
            platform::BrowserView* v = browser(form);
            QVERIFY2(v, qPrintable(form));
            const QString file = root + QStringLiteral("/1/") + page;
            QCOMPARE(v->requestedUrl(), QUrl::fromLocalFile(file));
            // The way back is checked too: the URL turned into a path again must give the very
            // same characters, blanks, percent signs and newline included.
            QCOMPARE(v->requestedUrl().toLocalFile(), file);
            QVERIFY2(testing::showsPage(v, page), qPrintable(form + QLatin1Char(' ') + page));
        }

        TForm16* theses = Screens().Form16;
        // The table calls the click handlers directly, in topic order, so topics[n - 1] goes with
        // page t<n>.htm: Label5Click, at place 4, must ask for t5.htm.
        constexpr void (TForm16::*topics[])() = {&TForm16::Label1Click, &TForm16::Label2Click,
            &TForm16::Label3Click, &TForm16::Label4Click, &TForm16::Label5Click,
            &TForm16::Label6Click, &TForm16::Label7Click, &TForm16::Label8Click,
            &TForm16::Label9Click, &TForm16::Label10Click, &TForm16::Label11Click};
        for (int n = 1; n <= 11; ++n) {
            const auto click = topics[n - 1];
            t.app->run([theses, click] { (theses->*click)(); });
            const QString page = QStringLiteral("t%1.htm").arg(n);
            QCOMPARE(browser(QStringLiteral("Form16"))->requestedUrl(),
                QUrl::fromLocalFile(root + QStringLiteral("/1/") + page));
            QVERIFY2(testing::showsPage(browser(QStringLiteral("Form16")), page), qPrintable(page));
        }

        // The clip paths on a layer that records them; then the first clip on the real one.
        TForm29* video = Screens().Form29;
        auto layer = std::make_unique<testing::FakeMediaLayer>();
        // The player takes ownership of the layer, so this pointer is only borrowed. It must not
        // be used once the real layer is set below.
        testing::FakeMediaLayer* fake = layer.get();
        video->mp1().setMediaLayer(std::move(layer));
        constexpr void (TForm29::*titles[])() = {&TForm29::Label1Click, &TForm29::Label2Click,
            &TForm29::Label3Click, &TForm29::Label4Click, &TForm29::Label5Click,
            &TForm29::Label6Click, &TForm29::Label7Click, &TForm29::Label8Click,
            &TForm29::Label9Click, &TForm29::Label10Click};
        for (int n = 1; n <= 10; ++n) {
            // Emptied each round, so that a load found afterwards belongs to this title and not to
            // the one before.
            fake->calls.clear();
            const auto click = titles[n - 1];
            t.app->run([video, click] { (video->*click)(); });
            const QString file = root + QStringLiteral("/Video/") + clips[n - 1];
            QCOMPARE(video->mp1().fileName(), file);
            QVERIFY2(fake->calls.contains(QStringLiteral("load ") + file),
                qPrintable(fake->calls.join('|')));
            QVERIFY(video->mp1().isOpen());
        }
        video->mp1().setMediaLayer(std::make_unique<platform::QtMediaLayer>());
        t.app->run([&] { video->Label1Click(); });
        QVERIFY2(t.report.texts.isEmpty(), qPrintable(t.report.texts.join('|')));
        QCOMPARE(video->mp1().mode(), platform::MediaPlayer::Mode::Playing);
        // The playing mode alone could be set without a frame being read; a position past zero
        // shows that the file at this path was really opened and is running.
        QVERIFY(testing::waitUntil([&] { return video->mp1().position() > 0; }, 10000));
        video->mp1().close();

        TForm31* slides = Screens().Form31;
        // The order here is that of the slide show files, not of the label numbers: Label6Click
        // opens 1.ppsx, Label1Click 2.ppsx, and Label28Click 5.ppsx.
        constexpr void (TForm31::*shows[])() = {&TForm31::Label6Click, &TForm31::Label1Click,
            &TForm31::Label2Click, &TForm31::Label3Click, &TForm31::Label28Click};
        for (int n = 1; n <= 5; ++n) {
            const auto click = shows[n - 1];
            t.app->run([slides, click] { (slides->*click)(); });
        }
        QStringList expected;
        for (int n = 1; n <= 5; ++n)
            expected << root + QStringLiteral("/Present/%1.ppsx").arg(n);
        // Comparing the whole list catches a wrong order, a show opened twice and an extra path as
        // well as a wrong name.
        QCOMPARE(t.shell.opened, expected);

        QVERIFY2(t.report.texts.isEmpty(), qPrintable(t.report.texts.join('|')));
        QCOMPARE(pwnedUnder(m_base.path()), QStringList());
    }

    // At the file system's root every path starts with one slash: "//1/lab5.htm" would be a
    // file URL naming a host "1". Nothing is made there; the views show their error pages.
    void fileSystemRoot()
    {
        testing::ScreensFixture s(QStringLiteral("/"));
        QVERIFY2(s.ready(), qPrintable(s.error()));
        testing::TestApp& t = s.t;
        for (const auto& [form, page] : startPages()) {
            const QUrl url = browser(form)->requestedUrl();
            QCOMPARE(url, QUrl(QStringLiteral("file:///1/") + page));
            QVERIFY(url.host().isEmpty());
        }
        TForm29* video = Screens().Form29;
        auto layer = std::make_unique<testing::FakeMediaLayer>();
        testing::FakeMediaLayer* fake = layer.get();
        video->mp1().setMediaLayer(std::move(layer));
        t.app->run([&] { video->Label2Click(); });
        QCOMPARE(video->mp1().fileName(), QStringLiteral("/Video/2 .avi"));
        // Here the load has to be the very first call. value(0) gives an empty string when nothing
        // was recorded, so the comparison fails instead of reading past the list.
        QCOMPARE(fake->calls.value(0), QStringLiteral("load /Video/2 .avi"));
        // Nothing is there: the error box names the path, nothing is handed over.
        t.report.texts.clear();
        // The reports were emptied just before, so the first text is the one this click causes.
        t.app->run([&] { Screens().Form31->Label28Click(); });
        QCOMPARE(t.report.texts.value(0),
            QStringLiteral("Не найден файл презентации «/Present/5.ppsx»."));
        QVERIFY(t.shell.opened.isEmpty());
    }
};

int main(int argc, char** argv)
{
    return testing::runGuiTest<TestHostileRoots>(argc, argv);
}

#include "tst_hostile_roots.moc"
