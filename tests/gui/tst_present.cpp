// The presentations screen: which file each title hands to the desktop and in what window
// state, a desktop that refuses, the real desktop's "open" with an awkward folder name,
// the frame's outer size and the scroll bars of a window made small.
#include "core/presentation/Builder.h"
#include "screens/ContentPath.h"
#include "screens/Unit31.h"
#include "tests/support/Files.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {
// The desktop's "open" as the screen calls it, with the window's state at that moment.
class WatchedOpener final : public platform::DocumentOpener {
public:
    explicit WatchedOpener(platform::DocumentOpener& inner)
        : m_inner(inner)
    {
    }
    bool open(const QString& path) override
    {
        minimisedDuringCall << (watched && watched->isMinimized());
        return m_inner.open(path);
    }
    bool openAddress(const QUrl& address) override { return m_inner.openAddress(address); }
    void findProgram(const QString& path, ProgramAnswer answer) override
    {
        m_inner.findProgram(path, std::move(answer));
    }
    QWidget* watched = nullptr;
    QList<bool> minimisedDuringCall;

private:
    platform::DocumentOpener& m_inner;
};

// The presentations screen on its own, behind a main window of its own (closing the main
// window would end the program), shown where it was laid out.
struct Session {
    explicit Session(platform::DocumentOpener& s)
        : shell(s)
    {
        shell.watched = &form;
        presentation::build(form, TForm31::description());
        form.setShown(true);
    }
    testing::RecordingReport report;
    testing::FakeDesktop desktop;
    WatchedOpener shell;
    platform::Application app{report, desktop, shell};
    platform::Form mainWindow{QStringLiteral("Form1")};
    TForm31 form;
};

void click(platform::Form& f, const char* control)
{
    QTest::mouseClick(f.clientWidget(), Qt::LeftButton, {},
        f.find(QString::fromLatin1(control))->bounds().center());
}

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnv() { set(m_old); }

private:
    void set(const std::optional<QByteArray>& v)
    {
        if (v)
            qputenv(m_name, *v);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    std::optional<QByteArray> m_old;
};
} // namespace

class TestPresent : public QObject {
    Q_OBJECT
    QTemporaryDir m_roots;

private slots:
    void initTestCase() { platform::installFontSubstitutions(); }

    void titleHandsItsSlideShowToTheDesktop_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QString>("folder"); // the content root, under the test's own folder
        QTest::addColumn<QString>("file");
        QTest::newRow("Презентация 1") << QByteArray("Label6") << "a"
                                       << "Present/1.ppsx";
        QTest::newRow("Презентация 2") << QByteArray("Label1") << "b"
                                       << "Present/2.ppsx";
        QTest::newRow("Презентация 3") << QByteArray("Label2") << "c"
                                       << "Present/3.ppsx";
        QTest::newRow("Презентация 4") << QByteArray("Label3") << "d"
                                       << "Present/4.ppsx";
        QTest::newRow("Презентация 5") << QByteArray("Label28") << "e"
                                       << "Present/5.ppsx";
    }
    void titleHandsItsSlideShowToTheDesktop()
    {
        QFETCH(QByteArray, label);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        // A different root for every row: the screen must read it at the click.
        const QString root = m_roots.filePath(folder);
        QVERIFY(QDir().mkpath(root + "/Present"));
        QVERIFY(testing::writeFile(QDir(root).filePath(file), "slide show\n"));
        testing::ScopedCurrentDir cwd(root);
        testing::RecordingOpener recorded;
        Session s(recorded);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));

        click(s.form, label.constData());
        QCOMPARE(recorded.asked, QStringList{QDir(root).filePath(file)});
        QCOMPARE(recorded.opened, QStringList{QDir(root).filePath(file)});
        QCOMPARE(s.shell.minimisedDuringCall, QList<bool>{true});
        QVERIFY(!s.form.isMinimizedState());
        // The window manager agrees once it has seen both requests.
        QTRY_VERIFY(s.form.windowHandle()->isExposed());
        QCOMPARE(s.form.windowHandle()->windowState(), Qt::WindowNoState);
        QVERIFY(s.form.isShown());
    }

    // What a title gives for a slide show that is there or not, and a desktop that has a
    // program for it, has none, or cannot tell. Nothing is handed over that would fail
    // unseen; an error box says why, and the screen is never minimised for it.
    void slideShowOutcomes_data()
    {
        QTest::addColumn<QString>("file"); // what Present/1.ppsx is: "file", "folder" or none
        QTest::addColumn<QString>("program"); // the desktop's answer; "?" cannot tell
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("report"); // %1 the slide show's path
        const QString missing = QStringLiteral("Не найден файл презентации «%1».");
        const QString noProgram = QStringLiteral(
            "Не установлена программа для показа презентаций (файлов .ppsx). Установите, "
            "например, LibreOffice Impress: пакет libreoffice-impress.");
        // clang-format off
        QTest::newRow("registered program") << "file" << "impress.desktop" << true << "";
        QTest::newRow("desktop cannot tell") << "file" << "?" << true << "";
        QTest::newRow("no registered program") << "file" << "" << false << noProgram;
        QTest::newRow("missing file") << "" << "impress.desktop" << false << missing;
        QTest::newRow("missing, no program either") << "" << "" << false << missing;
        QTest::newRow("a folder of that name") << "folder" << "impress.desktop" << false << missing;
        // clang-format on
    }
    void slideShowOutcomes()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(bool, handedOver);
        QFETCH(QString, report);
        const QString root = m_roots.filePath(QStringLiteral("outcome ") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(root + "/Present"));
        const QString path = root + "/Present/1.ppsx";
        if (file == "file")
            QVERIFY(testing::writeFile(path, "slide show\n"));
        else if (file == "folder")
            QVERIFY(QDir().mkpath(path));
        testing::ScopedCurrentDir cwd(root);
        testing::RecordingOpener recorded;
        recorded.program = program == "?" ? std::nullopt : std::optional(program);
        Session s(recorded);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));

        click(s.form, "Label6");
        QCOMPARE(recorded.opened, handedOver ? QStringList{path} : QStringList());
        QCOMPARE(s.shell.minimisedDuringCall, handedOver ? QList<bool>{true} : QList<bool>());
        QCOMPARE(s.report.texts,
            report.isEmpty() ? QStringList()
                             : QStringList{report.contains("%1") ? report.arg(path) : report});
        QVERIFY(!s.form.isMinimizedState());
        QTRY_VERIFY(s.form.windowHandle()->isExposed());
        QVERIFY(s.form.isShown());
    }

    // The desktop's answer comes after the screen was closed: the slide show is still handed
    // over, and the hidden screen is neither minimised nor shown again.
    void answerAfterTheScreenClosed()
    {
        QVERIFY(QDir().mkpath(m_roots.filePath("late/Present")));
        QVERIFY(testing::writeFile(m_roots.filePath("late/Present/3.ppsx"), "slide show\n"));
        testing::ScopedCurrentDir cwd(m_roots.filePath("late"));
        struct LateOpener final : platform::DocumentOpener {
            bool open(const QString& path) override
            {
                opened << path;
                return true;
            }
            bool openAddress(const QUrl&) override { return false; }
            void findProgram(const QString&, ProgramAnswer reply) override { pending = reply; }
            QStringList opened;
            ProgramAnswer pending;
        } late;
        Session s(late);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));
        click(s.form, "Label2");
        QVERIFY(late.pending);
        QVERIFY(late.opened.isEmpty());
        click(s.form, "Label4"); // "Закрыть"
        QVERIFY(!s.form.isShown());
        late.pending(QStringLiteral("impress.desktop"));
        QCOMPARE(late.opened, QStringList{m_roots.filePath("late/Present/3.ppsx")});
        QCOMPARE(s.shell.minimisedDuringCall, QList<bool>{false});
        QTest::qWait(300); // what the window manager would make of a stray request
        QVERIFY(!s.form.isShown());
        QVERIFY(!s.form.isVisible());
        QVERIFY(s.report.texts.isEmpty());
    }

    // At the file system's root the path has one slash; the error box names it.
    void fileSystemRootNamesTheSlideShow()
    {
        testing::ScopedCurrentDir cwd(QStringLiteral("/"));
        QVERIFY(!QFile::exists("/Present/1.ppsx"));
        testing::RecordingOpener recorded;
        Session s(recorded);
        click(s.form, "Label6");
        QCOMPARE(s.report.texts, QStringList{"Не найден файл презентации «/Present/1.ppsx»."});
        QVERIFY(recorded.opened.isEmpty());
    }

    void refusedHandOverLeavesTheScreenNormal()
    {
        QVERIFY(QDir().mkpath(m_roots.filePath("refused/Present")));
        QVERIFY(testing::writeFile(m_roots.filePath("refused/Present/5.ppsx"), "slide show\n"));
        testing::ScopedCurrentDir cwd(m_roots.filePath("refused"));
        testing::RecordingOpener refusing;
        refusing.answer = false;
        Session s(refusing);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));
        click(s.form, "Label28");
        QCOMPARE(refusing.opened.size(), 1);
        QVERIFY(!s.form.isMinimizedState());
        QTRY_VERIFY(s.form.windowHandle()->isExposed());
        QVERIFY(s.report.texts.isEmpty());
    }

    void closeHidesTheScreen()
    {
        testing::RecordingOpener recorded;
        Session s(recorded);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));
        click(s.form, "Label4");
        QVERIFY(!s.form.isShown());
        QVERIFY(!s.app.isTerminating());
        QVERIFY(recorded.opened.isEmpty());
    }

    // The real desktop "open": the folder name reaches the registered program as one
    // argument, as it is, and nothing in it is run. With GNOME xdg-open hands over to gio,
    // which types the file by its name; without a desktop environment xdg-open's own
    // script types it by its content, plain text for this fixture.
    void realDesktopPassesTheFolderNameThrough_data()
    {
        QTest::addColumn<QByteArray>("desktop"); // XDG_CURRENT_DESKTOP, unset when empty
        QTest::newRow("GNOME, gio") << QByteArray("GNOME");
        QTest::newRow("no desktop environment") << QByteArray();
    }
    void realDesktopPassesTheFolderNameThrough()
    {
        QFETCH(QByteArray, desktop);
        QTemporaryDir base;
        // The handler's command line names the recorder unquoted, so its path must be plain.
        QVERIFY(!base.path().contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9/._-]"))));
        const QString received = base.filePath("received.txt");
        const QString recorder = base.filePath("bin/recorder");
        QVERIFY(QDir().mkpath(base.filePath("bin")));
        QVERIFY(testing::writeFile(recorder,
            "#!/bin/sh\n"
            "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
            " > '"
                + received.toUtf8()
                + ".part'\n"
                  "mv '"
                + received.toUtf8() + ".part' '" + received.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(
            recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir().mkpath(base.filePath("data/applications")));
        QVERIFY(testing::writeFile(base.filePath("data/applications/textbook-recorder.desktop"),
            "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder.toUtf8()
                + " %f\nMimeType=application/"
                  "vnd.openxmlformats-officedocument.presentationml.slideshow;"
                  "text/plain;\n"));
        QVERIFY(QDir().mkpath(base.filePath("config")));
        QVERIFY(testing::writeFile(base.filePath("config/mimeapps.list"),
            "[Default Applications]\n"
            "application/vnd.openxmlformats-officedocument.presentationml.slideshow="
            "textbook-recorder.desktop\n"
            "text/plain=textbook-recorder.desktop\n"));
        ScopedEnv data("XDG_DATA_HOME", base.filePath("data").toUtf8());
        ScopedEnv config("XDG_CONFIG_HOME", base.filePath("config").toUtf8());
        ScopedEnv session(
            "XDG_CURRENT_DESKTOP", desktop.isEmpty() ? std::nullopt : std::optional(desktop));

        const QString root = base.filePath(QStringLiteral("курс $(touch pwned) 3D"));
        QVERIFY(QDir().mkpath(root + "/Present"));
        QVERIFY(testing::writeFile(root + "/Present/1.ppsx", "slide show\n"));
        testing::ScopedCurrentDir cwd(root);

        platform::DesktopDocumentOpener real;
        Session s(real);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));
        click(s.form, "Label6");
        // Handed over once the desktop has said which program takes it.
        QTRY_COMPARE_WITH_TIMEOUT(s.shell.minimisedDuringCall, QList<bool>{true}, 15000);
        // The window manager may carry out the minimise after the restore, while the loop
        // ran: the screen must come back all the same.
        QTRY_VERIFY_WITH_TIMEOUT(!s.form.isMinimizedState(), 5000);

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 20000);
        QFile f(received);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"1", root + "/Present/1.ppsx"}));
        for (const QString& dir : {root, base.path(), base.filePath("bin")})
            QVERIFY2(!QFile::exists(dir + "/pwned"), qPrintable(dir));
        QVERIFY(s.report.texts.isEmpty());
    }

    // The real desktop's answer to "which program would open this?", from its own MIME
    // associations only (none of the machine's programs are seen): the registered entry's
    // name, or nothing at all, under GNOME and without a desktop environment. A minimal
    // system has no file(1), and xdg-mime then cannot type a file: the answer must not
    // depend on it.
    void desktopTellsItsProgram_data()
    {
        QTest::addColumn<QByteArray>("desktop"); // XDG_CURRENT_DESKTOP, unset when empty
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("xdgTypes"); // whether xdg-mime can type files here
        QTest::newRow("GNOME, registered") << QByteArray("GNOME") << true << true;
        QTest::newRow("GNOME, none") << QByteArray("GNOME") << false << true;
        QTest::newRow("no desktop environment, registered") << QByteArray() << true << true;
        QTest::newRow("no desktop environment, none") << QByteArray() << false << true;
        QTest::newRow("no desktop environment, no file(1), registered")
            << QByteArray() << true << false;
        QTest::newRow("no desktop environment, no file(1), none") << QByteArray() << false << false;
    }
    void desktopTellsItsProgram()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, registered);
        QFETCH(bool, xdgTypes);
        QTemporaryDir base;
        // xdg-mime as it is without file(1): it cannot tell a file's type.
        QVERIFY(QDir().mkpath(base.filePath("bin")));
        QVERIFY(testing::writeFile(base.filePath("bin/xdg-mime"),
            "#!/bin/sh\n"
            "[ \"$1 $2\" = 'query filetype' ] && exit 4\n"
            "exec /usr/bin/xdg-mime \"$@\"\n"));
        QVERIFY(QFile::setPermissions(
            base.filePath("bin/xdg-mime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ScopedEnv path("PATH",
            xdgTypes ? qgetenv("PATH") : base.filePath("bin").toUtf8() + ':' + qgetenv("PATH"));
        QVERIFY(QDir().mkpath(base.filePath("data/applications")));
        QVERIFY(QDir().mkpath(base.filePath("config")));
        QVERIFY(QDir().mkpath(base.filePath("system-config")));
        QVERIFY(QDir().mkpath(base.filePath("system-data")));
        // The shared MIME database alone, to tell the types by.
        QVERIFY(QFile::link("/usr/share/mime", base.filePath("system-data/mime")));
        if (registered) {
            QVERIFY(testing::writeFile(base.filePath("data/applications/textbook-slides.desktop"),
                "[Desktop Entry]\nType=Application\nName=Slides\nExec=/bin/true %f\n"
                "MimeType=application/"
                "vnd.openxmlformats-officedocument.presentationml.slideshow;"
                "text/plain;\n"));
            QVERIFY(testing::writeFile(base.filePath("config/mimeapps.list"),
                "[Default Applications]\n"
                "application/vnd.openxmlformats-officedocument.presentationml."
                "slideshow=textbook-slides.desktop\n"
                "text/plain=textbook-slides.desktop\n"));
        }
        ScopedEnv data("XDG_DATA_HOME", base.filePath("data").toUtf8());
        ScopedEnv dataDirs("XDG_DATA_DIRS", base.filePath("system-data").toUtf8());
        ScopedEnv config("XDG_CONFIG_HOME", base.filePath("config").toUtf8());
        ScopedEnv configDirs("XDG_CONFIG_DIRS", base.filePath("system-config").toUtf8());
        ScopedEnv session(
            "XDG_CURRENT_DESKTOP", desktop.isEmpty() ? std::nullopt : std::optional(desktop));
        const QString file = base.filePath("курс 3D/Present/1.ppsx");
        QVERIFY(QDir().mkpath(base.filePath("курс 3D/Present")));
        QVERIFY(testing::writeFile(file, "slide show\n"));

        platform::DesktopDocumentOpener real;
        std::optional<std::optional<QString>> answer;
        real.findProgram(file, [&](const std::optional<QString>& program) { answer = program; });
        QVERIFY(!answer); // asked, not waited for
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 15000);
        QCOMPARE(*answer,
            std::optional(registered ? QStringLiteral("textbook-slides.desktop") : QString()));
    }

    void frameHasTheOuterSize()
    {
        testing::RecordingOpener recorded;
        Session s(recorded);
        // Only the window manager knows the frame; it is right once it has framed the window.
        QTRY_COMPARE(s.form.frameGeometry(), QRect(0, 8, 1024, 728));
        QCOMPARE(s.form.scrollRange(), QSize(726, 489));
        // The backdrop covers the client area, frame excluded.
        QTRY_COMPARE(s.form.clientWidget()->size(), s.form.size());
        QCOMPARE(s.form.find("Image8")->bounds(), s.form.clientRect());
        const auto* area = s.form.findChild<QScrollArea*>();
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }

    void scrollBarsOnlyWhenTheControlsDoNotFit_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("exactly the controls") << QSize(726, 489) << false << false;
        QTest::newRow("larger") << QSize(1000, 700) << false << false;
        QTest::newRow("one pixel narrower") << QSize(725, 600) << true << false;
        QTest::newRow("one pixel lower") << QSize(900, 488) << false << true;
        // The horizontal bar's own height leaves too little room for the controls.
        QTest::newRow("narrower, just high enough") << QSize(725, 489) << true << true;
        QTest::newRow("small") << QSize(400, 300) << true << true;
    }
    void scrollBarsOnlyWhenTheControlsDoNotFit()
    {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        testing::RecordingOpener recorded;
        Session s(recorded);
        QTRY_COMPARE(s.form.frameGeometry().size(), QSize(1024, 728));
        const QRect plate = s.form.find("Image9")->bounds();

        s.form.resize(client);
        QTRY_COMPARE(s.form.size(), client);
        const auto* area = s.form.findChild<QScrollArea*>();
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize viewport(
            client.width() - (vertical ? bar : 0), client.height() - (horizontal ? bar : 0));
        QTRY_COMPARE(area->viewport()->size(), viewport);
        QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(area->verticalScrollBar()->isVisible(), vertical);
        // The backdrop covers the whole scrollable area, nothing else moves.
        const QSize canvas = s.form.clientWidget()->size();
        QCOMPARE(canvas.width(), qMax(726, area->viewport()->width()));
        QCOMPARE(canvas.height(), qMax(489, area->viewport()->height()));
        QCOMPARE(s.form.find("Image8")->bounds(), QRect(QPoint(0, 0), canvas));
        QCOMPARE(s.form.find("Image9")->bounds(), plate);
    }
};

QTEST_MAIN(TestPresent)
#include "tst_present.moc"
