// textbook3d-check, driven from outside on small content folders made here.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The code stays -1 when the checker could not be started, ran out of time or was ended by a
// signal. No test expects -1, so such a run fails at the first comparison of the exit code.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Which slide show types a program is registered for, for the user the checker runs as.
enum class Registered { Both, NameTypeOnly, None };

// The type a .ppsx has by its name. A home made for NameTypeOnly registers a program for this one
// and leaves out the next, which is how a test tells typing by name from typing by contents.
const char* const kSlideShowType
    = "application/vnd.openxmlformats-officedocument.presentationml.slideshow";
// What libmagic, and so a desktop without its own typing, calls a .ppsx.
const char* const kPresentationType
    = "application/vnd.openxmlformats-officedocument.presentationml.presentation";

QString g_desktops; // one XDG home per Registered value, made by initTestCase
QString g_pluginsWithoutLibav; // GStreamer's plugins less gstreamer1.0-libav's, as links
QString g_fixture; // the course folders of make-lookalike-course.py
// Filled once in initTestCase under the keys lookalikes, deep, zipped, elsewhere and period. The
// data rows share these reports, so the checker does not run again for each row.
QHash<QString, Run> g_fixtureRuns; // the checker's report on each of them

// The enum's number is the folder's name: Both is 0, NameTypeOnly 1 and None 2. It needs
// g_desktops, which initTestCase sets before anything else runs the checker.
QString desktopHome(Registered registered)
{
    return g_desktops + QStringLiteral("/%1").arg(int(registered));
}

// An environment of the user's own desktop settings only: nothing from the machine's
// desktop or its installed programs decides what the checker sees.
QProcessEnvironment checkerEnvironment(Registered registered)
{
    // Starts from the real environment, since the checker and its wrappers still need such things
    // as PATH, and then takes out or replaces what describes the desktop.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These tell the xdg tools which desktop is running, and they would then ask that desktop's
    // own tools instead of reading the files made here.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
             "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX"})
        env.remove(QLatin1String(name));
    const QString home = desktopHome(registered);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    // The system-wide folders have to be replaced too. With the variables unset, the XDG rules
    // fall back on /etc/xdg and /usr/share, where an installed office program could be registered.
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + QStringLiteral("/system-config"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), home + QStringLiteral("/system-data"));
    return env;
}

// Makes missing parent folders and replaces a file already there. Empty bytes count as success and
// leave an empty file, which the "empty page" row relies on. A short write or a failed open gives
// false.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool makeDesktopHome(Registered registered)
{
    const QString home = desktopHome(registered);
    // Made for None as well, so that in that case too the variables name folders that exist and
    // are merely empty.
    for (const char* sub : {"/config", "/data/applications", "/system-config", "/system-data"})
        QDir().mkpath(home + QLatin1String(sub));
    if (registered == Registered::None)
        return true;
    // The list refers to the program by the name of its .desktop file, so the name must agree with
    // the file written below. Both adds a second line for the contents' type; NameTypeOnly stops
    // after the first.
    QByteArray defaults = "[Default Applications]\n" + QByteArray(kSlideShowType)
        + "=textbook-test-slides.desktop\n";
    if (registered == Registered::Both)
        defaults += QByteArray(kPresentationType) + "=textbook-test-slides.desktop\n";
    return writeFile(home + QStringLiteral("/config/mimeapps.list"), defaults)
        && writeFile(home + QStringLiteral("/data/applications/textbook-test-slides.desktop"),
            "[Desktop Entry]\nType=Application\nName=Slides\nExec=true %f\n");
}

// Runs the checker to its end and collects what it printed. A wrapper is a command that gets the
// checker's command line appended: with wrapper {env, A=1} and args {/x} the process started is
// env A=1 CHECKER /x. An empty workingDir leaves the checker in the test's own folder.
Run runChecker(const QStringList& args, const QString& workingDir = {},
    const QStringList& wrapper = {}, Registered registered = Registered::Both)
{
    QProcess p;
    p.setProcessEnvironment(checkerEnvironment(registered));
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    if (wrapper.isEmpty()) {
        p.start(QStringLiteral(CHECKER_BINARY), args);
    } else {
        p.start(
            wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral(CHECKER_BINARY)} + args);
    }
    // Three minutes without an end count as a hang, and a program that cannot be started comes
    // here too. The second wait lets the killed process go before its QProcess is destroyed. The
    // empty Run returned has code -1.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // After a crash exitCode() means nothing, so it is replaced by -1 and cannot pass for a real
    // code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The report's line for one file, e.g. `  НЕТ ФАЙЛА   "1/lab5.htm"`.
QString lineFor(const QString& report, const QString& relative)
{
    // The quotes make the whole name match, not a part of a longer one. Since they are added here,
    // a caller that wants a page together with its reference passes the inner quotes itself, as
    // the row for a page's link does. The first matching line wins; with none the result is empty,
    // and the callers' test of how the line begins then fails.
    const QString quoted = QLatin1Char('"') + relative + QLatin1Char('"');
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        if (line.contains(quoted))
            return line;
    }
    return {};
}

// The folders made for the tests follow the checker's own list, so a file added to the course
// needs no change in makeContent. What the list must hold is pinned down separately in
// listNamesEveryFile.
QStringList contentList()
{
    const Run run = runChecker({QStringLiteral("--list")});
    return run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString sampleClip()
{
    return QStringLiteral(SAMPLE_CONTENT "/Video/1.avi");
}

// A content folder open to all users: every page as a small file, the sample's slide shows,
// and the clips asked for as copies of one sample clip.
bool makeContent(const QString& root, bool withClips)
{
    QDir().mkpath(root);
    // Qt writes permissions in hexadecimal digits: 7 and 7 for the owner and the current user, 5
    // for the group and 5 for others, which is rwxr-xr-x. QTemporaryDir makes its folder for the
    // owner alone, and the checker reports what other users cannot read.
    if (!QFile::setPermissions(root, QFileDevice::Permissions(0x7755)))
        return false;
    for (const QString& relative : contentList()) {
        const QString path = root + QLatin1Char('/') + relative;
        // Without clips not even the Video folder is made, and the checker's exit code is then 1
        // whatever else is in order. Tests that put a clip in place have to make the folder first.
        if (relative.startsWith(QLatin1String("Video/"))) {
            if (!withClips)
                continue;
            QDir().mkpath(QFileInfo(path).path());
            if (!QFile::copy(sampleClip(), path))
                return false;
        } else if (relative.startsWith(QLatin1String("Present/"))) {
            // QFile::copy neither makes folders nor replaces a file, hence the mkpath before it.
            // The slide shows are real ones because the checker looks inside them; for a page a
            // line of HTML will do.
            QDir().mkpath(QFileInfo(path).path());
            if (!QFile::copy(QStringLiteral(SAMPLE_CONTENT "/") + relative, path))
                return false;
        } else if (!writeFile(path, "<html><body>page</body></html>\n")) {
            return false;
        }
    }
    return true;
}

// A second of silence as a WAV file: plays, but shows no picture.
QByteArray silentWave()
{
    // One second at 8000 samples of two bytes each, so 16000 bytes of sound.
    const quint32 rate = 8000, bytes = rate * 2;
    QByteArray w;
    QDataStream s(&w, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, and RIFF numbers are little-endian.
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    // The size in a RIFF header leaves out its own first 8 bytes: 4 for WAVE, 24 for the format
    // chunk and 8 for the data chunk's header make 36, and with the sound 16036.
    s << quint32(36 + bytes);
    s.writeRawData("WAVEfmt ", 8);
    // A format chunk of 16 bytes: PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes
    // a sample, 16 bits.
    s << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << bytes;
    w.append(QByteArray(int(bytes), '\0'));
    return w;
}

QByteArray sampleBytes()
{
    QFile f(sampleClip());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample clip with its video codec renamed to one no decoder knows.
QByteArray unknownVideoCodec()
{
    QByteArray d = sampleBytes();
    // The new names are as long as the old, so no offset or chunk size in the file changes. Both
    // spellings are replaced because an AVI names its codec in the stream's header and again in
    // the picture's format.
    d.replace("XVID", "ZQZQ").replace("xvid", "zqzq");
    return d;
}

// The sample clip with a field of its picture's format (width at 4, bits per point at 14)
// set to a value.
QByteArray withPictureFormat(int field, quint16 value)
{
    QByteArray d = sampleBytes();
    // Finds the video stream's header by its type, vids, and then the first format chunk after it.
    // The 8 skips that chunk's name and size, so that field counts from the start of the format
    // itself.
    const qsizetype format = d.indexOf("strf", d.indexOf("vids")) + 8;
    // Low byte first, as AVI stores its numbers.
    d[format + field] = char(value & 0xff);
    d[format + field + 1] = char(value >> 8);
    // The width takes four bytes, 4 to 7, while the bits per point take only 14 and 15. For the
    // width the upper half has to be cleared too, or a value of 0 might not make the whole field
    // 0.
    if (field == 4)
        d[format + 6] = d[format + 7] = '\0';
    return d;
}

// The sample clip with its sound format tag set to one no decoder knows.
QByteArray unknownSoundFormat()
{
    QByteArray d = sampleBytes();
    // The same search in the sound stream, auds. The first two bytes of its format are the tag,
    // which becomes 0x7777.
    const qsizetype format = d.indexOf("strf", d.indexOf("auds")) + 8;
    d[format] = '\x77';
    d[format + 1] = '\x77';
    return d;
}

// An ordinary user is bound by the permission bits anyway, so there is nothing to drop. For root
// the very options the test will use are tried on the command true: a container may refuse them
// even where setpriv is installed.
bool canDropFileAccessRights()
{
    if (::geteuid() != 0)
        return true;
    return !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()
        && QProcess::execute(QStringLiteral("setpriv"),
               {QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                   QStringLiteral("true")})
        == 0;
}

using Damage = std::function<bool(const QString& root)>;

// A ZIP archive of one empty stored entry: what the checker reads of one, its first bytes,
// its table of contents and the record that ends it.
QByteArray zipOf(const QByteArray& name)
{
    QByteArray z;
    QDataStream s(&z, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("PK\x03\x04", 4);
    // The local header: version, flags, method 0 for stored, time and date, checksum, both sizes,
    // then the lengths of the name and of the extra field. All but the version and the name's
    // length are zero, as the entry is empty.
    s << quint16(10) << quint16(0) << quint16(0) << quint32(0) << quint32(0) << quint32(0)
      << quint32(0) << quint16(name.size()) << quint16(0);
    s.writeRawData(name.constData(), int(name.size()));
    // Where the table of contents begins: 30 bytes of local header plus the name. For the 11 bytes
    // of ESC [2J/10.avi that is 41.
    const quint32 directory = quint32(z.size());
    s.writeRawData("PK\x01\x02", 4);
    s << quint16(20) << quint16(10) << quint16(0) << quint16(0) << quint32(0) << quint32(0)
      << quint32(0) << quint32(0) << quint16(name.size()) << quint16(0) << quint16(0) << quint16(0)
      << quint16(0) << quint32(0) << quint32(0);
    s.writeRawData(name.constData(), int(name.size()));
    // 46 fixed bytes and the name again, so 57 for the same entry. It has to be taken before the
    // end record is written, or the record would be counted in.
    const quint32 directorySize = quint32(z.size()) - directory;
    s.writeRawData("PK\x05\x06", 4);
    // The end record: disk numbers 0, one entry on this disk and one in all, then the size and the
    // offset of the table of contents, and no comment. A reader finds the table through these two
    // numbers.
    s << quint16(0) << quint16(0) << quint16(1) << quint16(1) << directorySize << directory
      << quint16(0);
    return z;
}

// Where a report holds a character a terminal would act on: C0 but the line break, DEL, C1.
QString firstControl(const QString& report)
{
    // Returns the first such character as a code, for instance U+001b for ESC, so that a failing
    // test can print it without acting on the terminal itself. A tab counts as a control as well;
    // an empty result means there is none.
    for (const QChar c : report) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\n') || (u >= 0x7f && u < 0xa0))
            return QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return {};
}

} // namespace

// Lets the two types be columns of test data. The macro has to stand outside a namespace and
// before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Damage)

Q_DECLARE_METATYPE(Registered)

class TestCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;

private slots:
    // Qt Test runs this slot before the tests and cleanupTestCase after them, and calls a slot
    // ending in _data for the rows of the test it is named after. If this one fails, the tests do
    // not run.
    void initTestCase();
    void cleanupTestCase();
    void lookalikes_data();
    void lookalikes();
    void noEnglishOutsideNamesAndCommands();
    void slideShowProgram_data();
    void slideShowProgram();
    void sampleContentPasses();
    void missingAndBrokenClipsAreNamed();
    void faultIsNamed_data();
    void faultIsNamed();
    void controlCharactersAreShownEscaped_data();
    void controlCharactersAreShownEscaped();
    void checksCurrentFolderByDefault();
    void fullHomeWithoutRuntimeFolder_data();
    void fullHomeWithoutRuntimeFolder();
    void listNamesEveryFile();
    void commandLine_data();
    void commandLine();
    void periodCourse_data();
    void periodCourse();
};

// Prepares what the tests share, in an order that matters: the desktop homes come first because
// checkerEnvironment points at them, and the scratch folder is opened to other users before the
// checker's first run.
void TestCheck::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral(CHECKER_BINARY)), CHECKER_BINARY);
    QVERIFY2(QFile::exists(sampleClip()), qPrintable(sampleClip()));
    QVERIFY(m_scratch.isValid());
    g_desktops = m_scratch.filePath(QStringLiteral("desktops"));
    for (Registered r : {Registered::Both, Registered::NameTypeOnly, Registered::None})
        QVERIFY(makeDesktopHome(r));

    g_pluginsWithoutLibav = m_scratch.filePath(QStringLiteral("plugins-without-libav"));
    QVERIFY(QDir().mkpath(g_pluginsWithoutLibav));
    const QDir plugins(QStringLiteral(GST_PLUGIN_DIR));
    // Without this check a machine that lacks the plugin would pass unnoticed, and the row about a
    // missing decoder package would no longer show what leaving the plugin out does.
    QVERIFY2(plugins.exists(QStringLiteral("libgstlibav.so")), GST_PLUGIN_DIR);
    // Links to all but one of the plugins stand in for a machine without the package, with nothing
    // removed from the system.
    for (const QString& name : plugins.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("libgstlibav.so"))
            QVERIFY(QFile::link(plugins.filePath(name), g_pluginsWithoutLibav + '/' + name));
    }

    g_fixture = m_scratch.filePath(QStringLiteral("courses"));
    QProcess make;
    make.start(QStringLiteral("python3"),
        {QStringLiteral(LOOKALIKE_SCRIPT), g_fixture, QStringLiteral(SAMPLE_CONTENT)});
    QVERIFY(make.waitForFinished(60000));
    QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());
    // The fixture lies below this folder, and QTemporaryDir gave it to its owner only.
    QVERIFY(QFile::setPermissions(m_scratch.path(), QFileDevice::Permissions(0x7755)));
    QProcess period;
    period.start(QStringLiteral("python3"),
        {QStringLiteral(PERIOD_SCRIPT), g_fixture, QStringLiteral(SAMPLE_CONTENT)});
    QVERIFY(period.waitForFinished(60000));
    QVERIFY2(period.exitCode() == 0, period.readAllStandardError().constData());
    // The script prints the path of the course it made, so the test need not know the folder's
    // name. The trim takes off the line break.
    g_fixtureRuns[QStringLiteral("period")]
        = runChecker({QString::fromUtf8(period.readAllStandardOutput().trimmed())});
    for (const char* folder : {"lookalikes", "deep", "zipped", "elsewhere"}) {
        const QString name = QLatin1String(folder);
        g_fixtureRuns[name] = runChecker({g_fixture + '/' + name});
    }
}

// Qt removes no file whose name is not UTF-8.
void TestCheck::cleanupTestCase()
{
    // Empty if initTestCase stopped before naming the folder. The rest of the scratch folder goes
    // with m_scratch when the test object is destroyed.
    if (!g_fixture.isEmpty())
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), g_fixture});
}

// The course folders a stick from Windows brings, all in one fixture: what the report says
// of each file, or once of the whole folder.
void TestCheck::lookalikes_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file"); // empty: the whole report
    QTest::addColumn<QString>("status"); // how the file's line begins
    QTest::addColumn<QStringList>("said"); // each said in the line, or once in the report
    QTest::addColumn<QString>("absent"); // not said there

    // Puts the C strings through fromUtf8 because the names and texts are partly Russian. A row
    // with an empty file is about the whole report and leaves the status empty too.
    const auto row = [](const char* name, const char* folder, const char* file, const char* status,
                         const QStringList& said, const char* absent = "") {
        QTest::newRow(name) << QString::fromUtf8(folder) << QString::fromUtf8(file)
                            << QString::fromUtf8(status) << said << QString::fromUtf8(absent);
    };
    row("no-break space, windows-1251 byte, for the blank", "lookalikes", "Video/2 .avi",
        "НЕТ ФАЙЛА",
        {"есть \"video/2\\xA0.avi\"", "неразрывный пробел вместо обычного",
            "mv $'video/2\\xa0.avi' 'video/2 .avi'"});
    row("no-break space, UTF-8, where no blank belongs", "lookalikes", "1/lab9.htm", "НЕТ ФАЙЛА",
        {"есть \"1/lab9\u00a0.htm\"", "лишний неразрывный пробел",
            "mv $'1/lab9\\xc2\\xa0.htm' '1/lab9.htm'"});
    row("doubled extension of a page", "lookalikes", "1/ukaz.htm", "НЕТ ФАЙЛА",
        {"есть \"1/ukaz.htm.htm\"", "повторено дважды", "mv '1/ukaz.htm.htm' '1/ukaz.htm'"});
    row("doubled extension of a clip", "lookalikes", "Video/3.avi", "НЕТ ФАЙЛА",
        {"есть \"video/3.avi.avi\"", "повторено дважды", "mv 'video/3.avi.avi' 'video/3.avi'"});
    row(".html for .htm", "lookalikes", "1/lab2.htm", "НЕТ ФАЙЛА",
        {"есть \"1/lab2.html\"", "расширение .html", "mv '1/lab2.html' '1/lab2.htm'"});
    // The absent "mv " matters: a .ppt under a new name is still not a .ppsx, so the report must
    // not offer a rename as its repair.
    row(".ppt for .ppsx", "lookalikes", "Present/3.ppsx", "НЕТ ФАЙЛА",
        {"есть \"Present/3.ppt\"", "переименование не поможет", "LibreOffice Impress"}, "mv ");
    row(".pps for .ppsx", "lookalikes", "Present/4.ppsx", "НЕТ ФАЙЛА",
        {"есть \"Present/4.pps\"", "в формате .pps"}, "mv ");
    row("clip inside a ZIP archive", "lookalikes", "Video/10.avi", "НЕТ ФАЙЛА",
        {"в архиве \"video/10.zip\"", "unzip -j 'video/10.zip' '10.avi' -d 'video'"});
    row("folder in other letter case: one line", "lookalikes", "", "",
        {"папка называется \"video\", а не \"Video\"", "mv 'video' 'Video'"});
    // The folder's letter case is reported once for the folder, so the clip's own line must not
    // mention "video". The comparison respects case, so the "Video" in the clip's name does not
    // trip it.
    row("clip in that folder, checked as the textbook finds it", "lookalikes", "Video/1.avi",
        "в порядке", {"(0:0"}, "video");
    row("page name in other letter case, found as the textbook finds it", "lookalikes", "1/t3.htm",
        "в порядке", {"открывается файл \"1/T3.HTM\""});
    row("page the students cannot read", "lookalikes", "1/t4.htm", "НЕ ЧИТАЕТСЯ",
        {"другие пользователи (студенты) не смогут его прочитать: права rw-------",
            "chmod a+r '1/t4.htm'"});
    row("chmod for the whole course, once", "lookalikes", "", "", {"chmod -R a+rX '"});
    // The expectation depends on who runs the tests. Root must find the notice exactly once; for
    // another user the word root must not occur anywhere in the report.
    row(::geteuid() == 0 ? "root is told what was checked" : "no word of root for a user",
        "lookalikes", "", "",
        ::geteuid() == 0 ? QStringList{"запущена от имени root"} : QStringList{},
        ::geteuid() == 0 ? "" : "root");
    row("symlink loop", "lookalikes", "1/t7.htm", "НЕ ЧИТАЕТСЯ",
        {"символьные ссылки зациклены", "\"t7.htm\" → \"t7-copy.htm\" → \"t7.htm\""});
    row("page that is a Word document", "lookalikes", "1/t6.htm", "ИСПОРЧЕН",
        {"это не страница: внутри документ Word (.docx)"});
    row("page that is a PDF", "lookalikes", "1/t8.htm", "ИСПОРЧЕН", {"внутри документ PDF"});
    // What the file really is has to be named. A complaint about a decoder would send the teacher
    // looking for a package when the file itself is the wrong one.
    row("clip that is an HTML page", "lookalikes", "Video/4.avi", "ИСПОРЧЕН",
        {"это не видео: внутри страница HTML"}, "декодер");
    row("clip that is plain text", "lookalikes", "Video/5.avi", "ИСПОРЧЕН",
        {"это не видео: внутри простой текст"}, "gstreamer");
    row("slide show of plain text", "lookalikes", "Present/1.ppsx", "ИСПОРЧЕН",
        {"это не презентация: внутри простой текст"});
    row("slide show cut off", "lookalikes", "Present/2.ppsx", "ИСПОРЧЕН", {"файл обрезан"});
    row("slide show a ZIP without a presentation", "lookalikes", "Present/5.ppsx", "ИСПОРЧЕН",
        {"нет ppt/presentation.xml"});
    // When the course is not where it was looked for, one explanation replaces the lines for
    // single files, so "НЕТ ФАЙЛА" must not appear at all.
    row("course one folder too deep: said once", "deep", "", "",
        {"на одну папку глубже, в \"курс\"", "textbook3d-check '"}, "НЕТ ФАЙЛА");
    row("course still in its archive: said once", "zipped", "", "",
        {"ещё в архиве \"курс.zip\"", "unzip 'курс.zip'", "окажутся в папке \"курс\""},
        "НЕТ ФАЙЛА");
    row("no course at all: said once", "elsewhere", "", "", {"Это не папка с материалами курса"},
        "НЕТ ФАЙЛА");
}

void TestCheck::lookalikes()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, status);
    QFETCH(QStringList, said);
    QFETCH(QString, absent);

    // A folder missing from the hash would yield an empty Run with code -1 and fail at the next
    // line.
    const Run& run = g_fixtureRuns[folder];
    QCOMPARE(run.code, 1);
    if (file.isEmpty()) {
        // Exactly once, not at least once: these are remarks about the folder that must not be
        // repeated for each file.
        for (const QString& text : said)
            QVERIFY2(run.out.count(text) == 1, qPrintable(text + "\n" + run.out));
        QVERIFY2(absent.isEmpty() || !run.out.contains(absent), qPrintable(run.out));
        return;
    }
    const QString line = lineFor(run.out, file);
    QVERIFY2(line.startsWith(QStringLiteral("  ") + status), qPrintable(run.out));
    for (const QString& text : said)
        QVERIFY2(line.contains(text), qPrintable(text + "\n" + line));
    QVERIFY2(absent.isEmpty() || !line.contains(absent), qPrintable(line));
}

// Every word of the reports is Russian, but for file names, commands, formats and the
// system's own texts in parentheses after the Russian.
void TestCheck::noEnglishOutsideNamesAndCommands()
{
    // Cuts out what may be Latin before words are looked for: quoted names, $'...' and '...'
    // arguments, text in parentheses, absolute paths, extensions and permission strings such as
    // rw-------.
    static const QRegularExpression quotedOrAside(QStringLiteral(
        R"("[^"]*"|\$'(?:[^'\\]|\\.)*'|'[^']*'|\([^()]*\)|(?<!\w)/\S*|\S+\.xml|\.[a-z]{3,4}\b|[-r][-w][-x][-r][-w][-x][-r][-w][-x]|a\+r\S*)"));
    // Three characters or more, so short commands like mv pass without being listed. A longer word
    // that the report uses outside quotes must be added to the names below.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z][A-Za-z0-9.+-]{2,}"));
    static const QSet<QString> names{"Video", "Present", "Windows", "HTML", "ZIP", "PDF", "PNG",
        "Word", "Excel", "Microsoft", "Office", "PowerPoint", "LibreOffice", "Impress", "MPEG-4",
        "Xvid", "MP3", "ppt/presentation.xml", "root", "chmod", "sudo", "apt-get", "install",
        "libreoffice-impress", "unzip", "textbook3d-check", ".htm", ".html", ".ppsx", ".ppt",
        ".pps", ".avi", ".docx"};
    for (auto it = g_fixtureRuns.cbegin(); it != g_fixtureRuns.cend(); ++it) {
        QString text = it.value().out + it.value().err;
        text.remove(quotedOrAside);
        // Collects the words of a report before failing, so that one run shows them all.
        QStringList english;
        for (const QRegularExpressionMatch& m : latinWord.globalMatch(text)) {
            if (!names.contains(m.captured()))
                english << m.captured();
        }
        QVERIFY2(english.isEmpty(), qPrintable(it.key() + ": " + english.join(' ')));
    }
}

// Slide shows are opened by the program registered for the user: the checker says when there
// is none, by the type the desktop's open action gives a .ppsx file.
void TestCheck::slideShowProgram_data()
{
    QTest::addColumn<Registered>("registered");
    QTest::addColumn<bool>("warned");
    QTest::newRow("a program for slide shows and presentations") << Registered::Both << false;
    QTest::newRow("a program for the name's type only, not the contents'")
        << Registered::NameTypeOnly << true;
    QTest::newRow("no program") << Registered::None << true;
}

void TestCheck::slideShowProgram()
{
    QFETCH(Registered, registered);
    QFETCH(bool, warned);
    // Only this row depends on how the file is typed. With Both either type has a program and with
    // None neither has, so those two come out the same without file(1).
    if (QStandardPaths::findExecutable(QStringLiteral("file")).isEmpty()
        && registered == Registered::NameTypeOnly)
        QSKIP("xdg-mime types files by contents with file(1), which is not installed");

    QTemporaryDir tmp;
    QVERIFY(makeContent(tmp.path(), false));
    const Run run = runChecker({tmp.path()}, {}, {}, registered);
    // The slide show itself is in order even when nothing can open it: the missing program is
    // reported apart from the file.
    const QString line = lineFor(run.out, QStringLiteral("Present/5.ppsx"));
    QVERIFY2(line.startsWith(QStringLiteral("  в порядке")), qPrintable(run.out));
    const QString warning = QStringLiteral("презентации открыть нечем: для пользователя");
    // Compares with the flag, so the test also fails when the warning appears where a program is
    // registered.
    QVERIFY2(run.out.contains(warning) == warned, qPrintable(run.out));
    if (warned)
        QVERIFY(run.out.contains(QStringLiteral("sudo apt-get install libreoffice-impress")));
}

void TestCheck::sampleContentPasses()
{
    const Run run = runChecker({QStringLiteral(SAMPLE_CONTENT)});
    QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
    // 48 is 33 pages, 10 clips and 5 slide shows. The multiline option lets ^ match at the start
    // of every line and not only of the report.
    QCOMPARE(run.out.count(QRegularExpression(
                 QStringLiteral("^  в порядке"), QRegularExpression::MultilineOption)),
        48);
    QVERIFY(
        lineFor(run.out, QStringLiteral("Video/2 .avi")).startsWith(QStringLiteral("  в порядке")));
    QVERIFY(run.out.contains(QStringLiteral("Всё содержимое на месте.")));
}

// A full folder, with an odd name, where one clip is missing and another is cut short: both
// are named, nothing else is, and the exit code says something is wrong.
void TestCheck::missingAndBrokenClipsAreNamed()
{
    QTemporaryDir tmp;
    // The course lies one level down here, so the temporary folder around it must be opened as
    // well.
    QVERIFY(QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7755)));
    const QString root = tmp.filePath(QStringLiteral("Курс 3D (копия)"));
    QVERIFY(makeContent(root, true));
    QVERIFY(QFile::remove(root + QStringLiteral("/Video/2 .avi")));
    // The clips made here are all copies of the sample clip, so its size is theirs, and this cuts
    // Video/7.avi in half.
    QVERIFY(QFile::resize(root + QStringLiteral("/Video/7.avi"), sampleBytes().size() / 2));

    const Run run = runChecker({root});
    QCOMPARE(run.code, 1);
    QVERIFY(run.out.contains(root));
    QVERIFY2(lineFor(run.out, QStringLiteral("Video/2 .avi")).contains(QStringLiteral("НЕТ ФАЙЛА")),
        qPrintable(run.out));
    const QString broken = lineFor(run.out, QStringLiteral("Video/7.avi"));
    QVERIFY2(
        broken.contains(QStringLiteral("ИСПОРЧЕН")) && broken.contains(QStringLiteral("обрезан")),
        qPrintable(broken));
    // The 48 files less the one removed and the one cut.
    QCOMPARE(run.out.count(QRegularExpression(
                 QStringLiteral("^  в порядке"), QRegularExpression::MultilineOption)),
        46);
    QVERIFY(run.out.contains(QStringLiteral("нет: 1;")));
    QVERIFY(run.out.contains(QStringLiteral("испорчены: 1.")));
}

// Each row is a damage to do to a fresh folder and what the report must then say of one file. In
// the row with a huge chunk the size bytes F8 FF FF FF are 0xFFFFFFF8; with the chunk's 8-byte
// header that is 2 to the power of 32, which is 0 in 32-bit arithmetic, so a position kept in 32
// bits would not move on.
void TestCheck::faultIsNamed_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("wrapper"); // runs the checker
    QTest::addColumn<QString>("absent"); // must not be said of the file

    const auto row = [](const char* name, const Damage& damage, const char* file,
                         const char* status, const char* detail, const QStringList& wrapper = {},
                         const char* absent = "") {
        QTest::newRow(name) << damage << QString::fromUtf8(file) << QString::fromUtf8(status)
                            << QString::fromUtf8(detail) << wrapper << QString::fromUtf8(absent);
    };
    const auto write = [](const QString& relative, const QByteArray& bytes) {
        // Captures by value: the damage is done later, in faultIsNamed, when the arguments of this
        // lambda are long gone.
        return Damage([=](const QString& root) { return writeFile(root + '/' + relative, bytes); });
    };
    const auto remove = [](const QString& relative) {
        // Gives false when there was no such file, so a mistyped name stops the row instead of
        // testing nothing.
        return Damage([=](const QString& root) { return QFile::remove(root + '/' + relative); });
    };
    // Root reads any file; without these two rights it is held to the permission bits.
    const QStringList withoutRootRights{"setpriv", "--bounding-set=-dac_override,-dac_read_search"};

    row("page missing", remove("1/lab5.htm"), "1/lab5.htm", "НЕТ ФАЙЛА", "");
    row("clip name without its blank",
        Damage([](const QString& r) { return QFile::copy(sampleClip(), r + "/Video/2.avi"); }),
        "Video/2 .avi", "НЕТ ФАЙЛА", "есть \"Video/2.avi\"");
    // The textbook passes over a folder that holds nothing for the rest of the path.
    row("clip in a lookalike folder beside the right one", Damage([](const QString& r) {
        return QDir(r).mkpath("video") && QFile::copy(sampleClip(), r + "/video/3.avi");
    }),
        "Video/3.avi", "в порядке", "открывается файл \"video/3.avi\"");
    // Opening a pipe that has no writer blocks the reader, so the checker has to look at the kind
    // of file before it opens it. A checker that hangs is killed by runChecker and fails on its
    // code.
    row("page is a named pipe", Damage([](const QString& r) {
        return QFile::remove(r + "/1/t2.htm")
            && ::mkfifo(QFile::encodeName(r + "/1/t2.htm").constData(), 0644) == 0;
    }),
        "1/t2.htm", "НЕ ЧИТАЕТСЯ", "не обычный файл");
    // The archive a clip could lie in is read to see: a pipe with no writer blocked the
    // checker for good.
    row("a pipe named like the archive a clip is in", Damage([](const QString& r) {
        return ::mkfifo(QFile::encodeName(r + "/Video/10.zip").constData(), 0644) == 0;
    }),
        "Video/10.avi", "НЕТ ФАЙЛА", "", {}, "архив");
    row("page is a folder", Damage([](const QString& r) {
        return QFile::remove(r + "/1/ukaz.htm") && QDir(r).mkdir("1/ukaz.htm");
    }),
        "1/ukaz.htm", "НЕ ЧИТАЕТСЯ", "папка");
    row("page without read permission",
        Damage([](const QString& r) { return QFile::setPermissions(r + "/1/t4.htm", {}); }),
        "1/t4.htm", "НЕ ЧИТАЕТСЯ", "нет права на чтение (Permission denied)", withoutRootRights);
    row("empty page", write("1/t1.htm", {}), "1/t1.htm", "ИСПОРЧЕН", "файл пуст");
    row("slide show is a dangling link", Damage([](const QString& r) {
        return QFile::remove(r + "/Present/2.ppsx")
            && QFile::link(r + "/nowhere.ppsx", r + "/Present/2.ppsx");
    }),
        "Present/2.ppsx", "НЕТ ФАЙЛА", "ссылка");
    // 8 bytes repeated 8192 times, 64 KiB. Nothing known is recognised in it, so the report may
    // say only that it does not play, not that it is some other kind of file.
    row("clip of binary garbage",
        write("Video/3.avi", QByteArray::fromHex("5a0013f78102fe11").repeated(8192)), "Video/3.avi",
        "ИСПОРЧЕН", "не воспроизводится", {}, "это не видео");
    row("clip cut short", write("Video/5.avi", sampleBytes().left(sampleBytes().size() / 3)),
        "Video/5.avi", "ИСПОРЧЕН", "файл обрезан");
    // Twelve bytes hold RIFF, the size and the form's name, and not one chunk after them.
    row("clip header only", write("Video/5.avi", sampleBytes().left(12)), "Video/5.avi", "ИСПОРЧЕН",
        "файл обрезан");
    // Its only chunk claims 4 GiB: the header walk never ended, nor did the checker.
    row("clip whose one chunk claims 4 GiB",
        write("Video/5.avi", QByteArray("RIFF\x10\0\0\0AVI JUNK\xf8\xff\xff\xff\0\0\0\0", 24)),
        "Video/5.avi", "ИСПОРЧЕН", "файл обрезан: его заголовок кончается раньше");
    row("clip whose picture has no size", write("Video/7.avi", withPictureFormat(4, 0)),
        "Video/7.avi", "ИСПОРЧЕН", "в заголовке размер кадра 0 × ");
    // 14 is the offset of the bits per point in the picture's format, as 4 is that of the width in
    // the row before.
    row("clip whose picture has no bits", write("Video/7.avi", withPictureFormat(14, 0)),
        "Video/7.avi", "ИСПОРЧЕН", "в заголовке у видео 0 бит на точку");
    row("clip with an unknown video codec", write("Video/6.avi", unknownVideoCodec()),
        "Video/6.avi", "ИСПОРЧЕН", "нет декодера видео (video/x-avi-unknown, кодек ZQZQ)");
    // GStreamer without the plugins of gstreamer1.0-libav, as where the package is not installed;
    // its own registry, so the shared one is not rewritten.
    row("clip of a codec whose decoder package is not installed",
        write("Video/10.avi", sampleBytes()), "Video/10.avi", "ИСПОРЧЕН",
        "нет декодера видео (video/mpeg, mpegversion=4): установите пакет gstreamer1.0-libav: "
        "sudo apt-get install gstreamer1.0-libav",
        {"env", "GST_PLUGIN_SYSTEM_PATH_1_0=" + g_pluginsWithoutLibav,
            "GST_REGISTRY_1_0=" + g_pluginsWithoutLibav + "/registry.bin"});
    // The decoder's package is installed, but its decoder is ranked out: nothing to install.
    row("clip of a codec whose installed decoder is turned off",
        write("Video/10.avi", sampleBytes()), "Video/10.avi", "ИСПОРЧЕН",
        "установлены, но этот формат ни один из них не воспроизводит",
        {"env", "GST_PLUGIN_FEATURE_RANK=avdec_mpeg4:NONE"}, "apt-get install");
    // The eight bytes of the PNG signature and then zeros: the beginning of the file is enough to
    // name it.
    row("page that is a picture",
        write("1/lab7.htm", QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, '\0')), "1/lab7.htm",
        "ИСПОРЧЕН", "это не страница: внутри рисунок PNG");
    row("page in UTF-16, as Windows saves Unicode pages",
        write("1/lab8.htm", QByteArray("\xff\xfe<\0h\0t\0m\0l\0>\0")), "1/lab8.htm", "в порядке",
        "", {}, "ИСПОРЧЕН");
    row("clip with an unknown sound format", write("Video/8.avi", unknownSoundFormat()),
        "Video/8.avi", "ИСПОРЧЕН", "нет декодера звука");
    row("clip without a picture", write("Video/9.avi", silentWave()), "Video/9.avi", "ИСПОРЧЕН",
        "в файле нет видео");
}

// Each kind of fault on a folder of pages and slide shows without clips: the file's line says
// what is wrong with it.
void TestCheck::faultIsNamed()
{
    QFETCH(Damage, damage);
    QFETCH(QString, file);
    QFETCH(QString, status);
    QFETCH(QString, detail);
    QFETCH(QStringList, wrapper);
    QFETCH(QString, absent);

    // Only the row about read permission uses setpriv. An ordinary user needs no wrapper, as the
    // permission bits already hold; root without a working setpriv would read the page in spite of
    // them, so the row is skipped.
    if (wrapper.value(0) == QLatin1String("setpriv")) {
        if (::geteuid() != 0)
            wrapper.clear();
        else if (!canDropFileAccessRights())
            QSKIP("running as root, and setpriv cannot drop the right to read any file");
    }
    QTemporaryDir tmp;
    QVERIFY(makeContent(tmp.path(), false));
    // makeContent made no Video folder, and copying a clip or making a pipe does not create one.
    QDir().mkpath(tmp.filePath(QStringLiteral("Video")));
    QVERIFY(damage(tmp.path()));

    const Run run = runChecker({tmp.path()}, {}, wrapper);
    // The code is 1 in every row, also where the file looked at is in order, because the other
    // clips are missing. The verdict on the file is therefore read from its line.
    QCOMPARE(run.code, 1);
    const QString line = lineFor(run.out, file);
    QVERIFY2(line.startsWith(QStringLiteral("  ") + status), qPrintable(run.out));
    QVERIFY2(line.contains(detail), qPrintable(line));
    QVERIFY2(absent.isEmpty() || !line.contains(absent), qPrintable(line));
}

// Names from a course's folder, link targets and archives, and the folder's own name: a
// control character in them reaches the teacher's terminal only escaped, as its bytes, the
// way the report's $'...' commands write them. Raw, they cleared the screen, set the
// terminal's title, hid the rest of the report or wrote over a line.
void TestCheck::controlCharactersAreShownEscaped_data()
{
    QTest::addColumn<QByteArray>("rootName"); // the course folder's own name
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("file"); // the line to look at; empty: the first line
    QTest::addColumn<QStringList>("said");

    const auto row = [](const char* name, const QByteArray& root, const Damage& damage,
                         const char* file, const QStringList& said) {
        QTest::newRow(name) << root << damage << QString::fromUtf8(file) << said;
    };
    // For the row whose control character is in the folder's own name, where nothing inside needs
    // changing.
    const Damage none([](const QString&) { return true; });
    const auto rename = [](const char* from, const QByteArray& to) {
        return Damage([=](const QString& r) {
            const QByteArray root = QFile::encodeName(r);
            // The system's rename takes raw bytes, so the new name can hold what a QString might
            // not carry through unchanged.
            return ::rename((root + '/' + from).constData(), (root + '/' + to).constData()) == 0;
        });
    };
    // The same byte is expected in two spellings: \x0D in capitals in the text and \x0d in small
    // letters in the command.
    row("CR: a name that writes over its own line", "course", rename("1/lab5.htm", "1/lab5\r.htm"),
        "1/lab5.htm", {"есть \"1/lab5\\x0D.htm\"", "mv $'1/lab5\\x0d.htm' '1/lab5.htm'"});
    // C2 9B is U+009B in UTF-8. The literal is split because a hex escape in C++ takes every hex
    // digit that follows, and the 2 of "2J" would be read as part of it.
    row("CSI, a C1 control, in a link target", "course", Damage([](const QString& r) {
        const QByteArray root = QFile::encodeName(r);
        return QFile::remove(r + "/Present/3.ppsx")
            && ::symlink("\xc2\x9b"
                         "2J",
                   (root + "/Present/3.ppsx").constData())
            == 0;
    }),
        "Present/3.ppsx", {"ссылка ведёт на несуществующий файл \\xC2\\x9B2J"});
    row("ESC ]0;...BEL: a link target that sets the title", "course", Damage([](const QString& r) {
        const QByteArray root = QFile::encodeName(r);
        return QFile::remove(r + "/Present/2.ppsx")
            && ::symlink("\x1b]0;OK\x07", (root + "/Present/2.ppsx").constData()) == 0;
    }),
        "Present/2.ppsx", {"ссылка ведёт на несуществующий файл \\x1B]0;OK\\x07"});
    row("ESC [2J inside an archive's entry name", "course", Damage([](const QString& r) {
        return writeFile(r + "/Video/10.zip", zipOf("\x1b[2J/10.avi"));
    }),
        "Video/10.avi",
        {"(внутри \"\\x1B[2J/10.avi\")", "unzip -j 'Video/10.zip' $'\\x1b[2J/10.avi' -d 'Video'"});
    // The page holds the character as the reference &#27;, with no raw ESC in the file, so the
    // checker brings it forth itself when it decodes the link. The key has its inner quotes
    // written out because lineFor adds only the outer pair.
    row("ESC [2J in a page's link", "course", Damage([](const QString& r) {
        return writeFile(r + "/1/lab7.htm", "<html><body><a href=\"x&#27;[2J.htm\">a</a>");
    }),
        "1/lab7.htm\" → \"x\\x1B[2J.htm", {"НЕТ ФАЙЛА"});
    row("ESC [8m in the course folder's own name", "course\x1b[8m", none, "",
        {"в папке ", "course\\x1B[8m"});
}

void TestCheck::controlCharactersAreShownEscaped()
{
    QFETCH(QByteArray, rootName);
    QFETCH(Damage, damage);
    QFETCH(QString, file);
    QFETCH(QStringList, said);

    QTemporaryDir tmp;
    // The course is a folder below the temporary one so that its own name can be chosen by the
    // row.
    const QString root = tmp.path() + '/' + QFile::decodeName(rootName);
    QVERIFY(makeContent(root, false));
    QDir().mkpath(root + QStringLiteral("/Video"));
    QVERIFY(damage(root));
    const Run run = runChecker({root});
    QCOMPARE(run.code, 1);
    // The whole of both outputs is searched, not only the line of the row, and a failure prints
    // the character's code rather than the character.
    QVERIFY2(firstControl(run.out).isEmpty(), qPrintable(firstControl(run.out)));
    QVERIFY2(firstControl(run.err).isEmpty(), qPrintable(firstControl(run.err)));
    // The first line names the folder that was checked, which is where the folder's own name
    // shows.
    const QString line = file.isEmpty() ? run.out.section('\n', 0, 0) : lineFor(run.out, file);
    for (const QString& text : said)
        QVERIFY2(line.contains(text), qPrintable(text + "\n" + line));
}

void TestCheck::checksCurrentFolderByDefault()
{
    QTemporaryDir tmp;
    QVERIFY(makeContent(tmp.path(), false));
    const Run run = runChecker({}, tmp.path());
    QCOMPARE(run.code, 1);
    // The canonical path, since the temporary folder may be reached through a symbolic link, while
    // a process sees its current folder with links resolved.
    QVERIFY2(run.out.startsWith(QStringLiteral("Проверка содержимого учебника в папке ")
                 + QDir(tmp.path()).canonicalPath()),
        qPrintable(run.out));
    QVERIFY(lineFor(run.out, QStringLiteral("1/Str.Vzl.htm"))
                .startsWith(QStringLiteral("  в порядке")));
    QVERIFY(
        lineFor(run.out, QStringLiteral("Video/1.avi")).startsWith(QStringLiteral("  НЕТ ФАЙЛА")));
    QVERIFY(run.out.contains(QStringLiteral("Видеоуроки (папка Video): такой папки нет")));
}

// A student's home that is full, and no runtime folder (sudo -u, su): the clip that makes
// GStreamer compile its fast loops is checked, not crashed on. The home is a tiny tmpfs
// filled to the brim in a mount namespace of the checker's own, gone with it.
void TestCheck::fullHomeWithoutRuntimeFolder_data()
{
    QTest::addColumn<bool>("scratchFull");
    QTest::newRow("home full") << false;
    QTest::newRow("home and the scratch folder full") << true;
}
void TestCheck::fullHomeWithoutRuntimeFolder()
{
    QFETCH(bool, scratchFull);
    // Mounting needs root, and unshare gives the mount a namespace of its own, so that it does not
    // show in the rest of the system.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        QSKIP("needs root and unshare to mount a full home of its own");
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("course"));
    const QString home = tmp.filePath(QStringLiteral("home"));
    QVERIFY(makeContent(root, false));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Video")));
    QProcess ffmpeg;
    // Two seconds of a test picture in Cinepak at 15 frames a second, without sound. ffmpeg has to
    // be installed: without it the next check fails, and the test is not skipped.
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc=s=160x120:r=15:d=2"), QStringLiteral("-c:v"),
            QStringLiteral("cinepak"), QStringLiteral("-an"),
            root + QStringLiteral("/Video/1.avi")});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    // $0 is the home, the rest the checker's command line.
    const QString script
        = QStringLiteral("home=$0; mount -t tmpfs -o size=128k textbook-home \"$home\" || exit 97; "
                         "cat /dev/zero > \"$home/fill\" 2>/dev/null; "
                         "exec env -u XDG_RUNTIME_DIR -u ORC_CODE HOME=\"$home\" %1 \"$@\"")
              .arg(scratchFull ? QStringLiteral("TMPDIR=\"$home\"") : QString());
    // sh -c takes the first word after the script as $0, here the home, and hands on the checker
    // and the course folder as "$@". The exec makes the checker's exit code that of the whole
    // command, while 97 means that the mount failed.
    const Run run = runChecker({root}, {},
        {QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
            QStringLiteral("private"), QStringLiteral("--"), QStringLiteral("sh"),
            QStringLiteral("-c"), script, home});
    // 1 because the other clips are missing; a crash would give -1 and a failed mount 97, and the
    // message shows which.
    QVERIFY2(run.code == 1, qPrintable(QStringLiteral("exit %1: %2").arg(run.code).arg(run.err)));
    const QString line = lineFor(run.out, QStringLiteral("Video/1.avi"));
    QVERIFY2(line.startsWith(QStringLiteral("  в порядке")), qPrintable(run.out));
}

void TestCheck::listNamesEveryFile()
{
    const QStringList files = contentList();
    QCOMPARE(files.size(), 48);
    // As many distinct names as names, so none is listed twice.
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), 48);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^1/[^/]+\\.htm$"))).size(), 33);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^Video/[^/]+\\.avi$"))).size(), 10);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^Present/[1-5]\\.ppsx$"))).size(), 5);
    // The blank before the extension belongs to the name, as does the one in the page below.
    // Trimming the list's lines or splitting them at blanks would lose such files.
    QVERIFY(files.contains(QStringLiteral("Video/2 .avi")));
    QVERIFY(files.contains(QStringLiteral("1/Porolnaya zachita.htm")));
    QVERIFY(!files.contains(QStringLiteral("1/lab3.htm")));
}

void TestCheck::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The checker's own program serves as a path that surely exists and is not a folder.
    const QString binary = QStringLiteral(CHECKER_BINARY);
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << "Использование: textbook3d-check [ПАПКА]"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Код выхода: 0"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << "textbook3d-check " TEXTBOOK_VERSION "\n"
                               << "";
    // Code 2 is for a command line that cannot be carried out, as against 1 for a course with
    // faults. An empty out or err in a row checks nothing, since every text contains the empty
    // one.
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                    << "неизвестный параметр --frobnicate";
    QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << ""
                                 << "укажите одну папку";
    QTest::newRow("no such folder") << QStringList{"/nonexistent/content"} << 2 << ""
                                    << "папка не найдена: /nonexistent/content";
    QTest::newRow("a file, not a folder") << QStringList{binary} << 2 << ""
                                          << "папка не найдена";
    QTest::newRow("folder named like an option, after --") << QStringList{"--", "--list"} << 2 << ""
                                                           << "папка не найдена: --list";
}

void TestCheck::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // An empty folder to run in, so that relative names such as --list cannot meet something that
    // happens to exist.
    QTemporaryDir tmp;
    const Run run = runChecker(args, tmp.path());
    QCOMPARE(run.code, code);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

// A course as made on Windows in the 2000s and copied to Linux (make_period_course.py): what
// its pages show is looked into, to the pages behind its frames, and each fault and each
// damaged name has its line with its repair.
void TestCheck::periodCourse_data()
{
    QTest::addColumn<QString>("key"); // a part of the line: the page, or its reference
    QTest::addColumn<QString>("status"); // how the line begins
    QTest::addColumn<QStringList>("said");
    const auto row
        = [](const char* name, const char* key, const char* status, const QStringList& said) {
              QTest::newRow(name) << QString::fromUtf8(key) << QString::fromUtf8(status) << said;
          };
    row("web archive under a page's name", "\"1/lab7.htm\"", "ИСПОРЧЕН", {"веб-архив (.mht)"});
    row("page converted with its old declaration", "\"1/lab6.htm\"", "в порядке",
        {"charset=windows-1251", "sed -i 's/charset=windows-1251/charset=utf-8/I' 'lab6.htm'"});
    // The command mixes escapes with one odd character because the cp866 bytes E3 AD AE happen to
    // form a valid UTF-8 character, which is shown as it is, while the bytes around them are not
    // valid and are escaped.
    row("cp866 name", "→ \"Рисунки/Рисунок1.bmp\"", "ЗАМЕЧАНИЕ",
        {"cp866", "mv $'1/Рисунки/\\x90\\xa8\\xe1㭮\\xaa1.bmp' '1/Рисунки/Рисунок1.bmp'"});
    row("windows-1251 name", "→ \"Рисунки/Рисунок2.bmp\"", "ЗАМЕЧАНИЕ",
        {"windows-1251", "mv $'1/Рисунки/\\xd0\\xe8\\xf1\\xf3\\xed\\xee\\xea2.bmp'"});
    // Here the damaged name is itself valid UTF-8: the two bytes D0 A0 of one Russian letter, read
    // as cp437, became the two characters ╨á. So the command needs plain quotes and no escapes.
    row("UTF-8 read as cp437", "→ \"Рисунки/Рисунок3.bmp\"", "ЗАМЕЧАНИЕ",
        {"cp437", "mv '1/Рисунки/╨á╨╕╤ü╤â╨╜╨╛╨║3.bmp' '1/Рисунки/Рисунок3.bmp'"});
    row("Debian's unzip", "→ \"Рисунки/Рисунок4.bmp\"", "ЗАМЕЧАНИЕ",
        {"unzip в Debian", "'1/Рисунки/Рисунок4.bmp'"});
    row("decomposed letters", "→ \"Рисунки/Йод.bmp\"", "ЗАМЕЧАНИЕ", {"macOS", "mv "});
    // The folder is what gets renamed, not the picture in it, so one command repairs the path of
    // whatever lies inside.
    row("damaged folder", "→ \"Модели/куб.bmp\"", "ЗАМЕЧАНИЕ", {"mv '1/╨£╨╛╨┤╨╡╨╗╨╕' '1/Модели'"});
    row("damaged page name", "→ \"Дополнение.htm\"", "ЗАМЕЧАНИЕ", {"'1/Дополнение.htm'"});
    row("author's file the course lacks", "→ \"file:///C:/Курс/1/lab99.htm\"", "НЕТ ФАЙЛА",
        {"\"C:\\Курс\\1\\lab99.htm\" на диске автора"});
    row("pictures students cannot read", "\"1/lab8.files/\"", "НЕ ЧИТАЕТСЯ",
        {"файлов в папке: 6", "chmod a+r '1/lab8.files'/*"});
    row("missing picture", "\"1/lab9.htm\" → \"img/missing.bmp\"", "НЕТ ФАЙЛА",
        {"нет такого файла"});
    row("missing picture on a page behind a frame", "\"1/lab4/part2.htm\" → \"deep-missing.bmp\"",
        "НЕТ ФАЙЛА", {});
    // An empty status means that no line may hold the key: a reference that the course's own copy
    // satisfies is not worth a word.
    row("the course's copy of the author's file is found", "\"file:///D:/", "", {});
}

void TestCheck::periodCourse()
{
    QFETCH(QString, key);
    QFETCH(QString, status);
    QFETCH(QStringList, said);
    const Run& run = g_fixtureRuns[QStringLiteral("period")];
    QCOMPARE(run.code, 1);
    QString line;
    // There is no break, so the last line with the key is taken, where lineFor takes the first.
    // The key is compared as it stands, with the quotes the row gives it.
    for (const QString& l : run.out.split(QLatin1Char('\n')))
        if (l.contains(key))
            line = l;
    if (status.isEmpty()) {
        QVERIFY2(line.isEmpty(), qPrintable(line));
        return;
    }
    QVERIFY2(line.startsWith(QStringLiteral("  ") + status), qPrintable(run.out));
    for (const QString& text : said)
        QVERIFY2(line.contains(text), qPrintable(text + "\n" + line));
}

// Runs on QCoreApplication, so these tests need no display. The moc output is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
