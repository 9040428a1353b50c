// textbook3d-check: tells a teacher whether a folder holds the content the textbook opens.
#include "checker/Check.h"
#include "checker/References.h"
#include "files/CodeBuffers.h"
#include "files/ContentFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace checker;
using namespace files;

namespace {

// main prints this text unchanged for -h and --help. The exit codes it promises are the return
// values of check() and main, so a change to either has to be made here too.
const char* const kHelp
    = "Использование: textbook3d-check [ПАПКА]\n"
      "               textbook3d-check --list\n"
      "\n"
      "Проверяет содержимое электронного учебника «3D Графика и анимация» в ПАПКЕ\n"
      "(если она не указана — в текущей папке). Учебник открывает файлы из той папки,\n"
      "в которой его запустили: 33 страницы в папке 1, 10 видеоуроков в папке Video\n"
      "и 5 презентаций в папке Present, по точным именам (с учётом пробелов, например\n"
      "\"Video/2 .avi\"; регистр букв учебник прощает).\n"
      "\n"
      "Для каждого файла печатается строка: в порядке, НЕТ ФАЙЛА, НЕ ЧИТАЕТСЯ или\n"
      "ИСПОРЧЕН, и что именно не так и как это исправить. Каждый видеоурок\n"
      "открывается и проигрывается (без звука) теми же средствами, что и в учебнике:\n"
      "начало и последняя секунда. Право чтения проверяется и для других пользователей\n"
      "(студентов), а для презентаций — есть ли программа, которая их откроет.\n"
      "На страницах проверяется всё, что они показывают: рисунки, фреймы, сценарии,\n"
      "стили и ссылки на другие файлы курса, и так на каждой странице, до которой\n"
      "можно дойти; называются имена, испорченные при копировании, с командой,\n"
      "которая их исправляет.\n"
      "\n"
      "  --list       только перечислить файлы, которые открывает учебник\n"
      "  -h, --help   показать эту справку\n"
      "  --version    показать версию программы\n"
      "\n"
      "Код выхода: 0 — все файлы в порядке; 1 — какого-то файла нет, он не читается\n"
      "или испорчен, или презентации нечем открыть; 2 — неверная командная строка\n"
      "или папка не найдена.\n";

// The report as it reaches the terminal: every name in it is shown escaped already; what else
// a line quotes (GStreamer's words, the system's) passes here, where any control character
// but the line break is written as its bytes, so that nothing in a course can act on the
// teacher's terminal.
class TerminalSafe final : public QIODevice {
public:
    // The descriptor is borrowed: close() in the destructor ends the QIODevice, not the descriptor
    // itself. Unbuffered mode makes what a QTextStream flushes go straight on to writeData.
    explicit TerminalSafe(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~TerminalSafe() override { close(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Joins the new bytes to the tail kept from the last call, holds back an unfinished UTF-8
    // character, and escapes and writes the rest. Escaping half a character would turn a valid
    // Cyrillic letter into byte codes.
    qint64 writeData(const char* data, qint64 size) override
    {
        m_pending.append(data, qsizetype(size));
        // A character cut between two writes waits for its end.
        qsizetype whole = m_pending.size();
        // A UTF-8 character has at most four bytes, so an unfinished one is at most three bytes
        // long and its lead byte lies within the last three. If the data ends in D0 alone, back is
        // 1 and length 2, so that byte waits. If it ends in D0 9F, the lead byte is found at back
        // 2, the character is complete and nothing is held.
        for (int back = 1; back <= 3 && back <= whole; ++back) {
            const auto b = uchar(m_pending[whole - back]);
            if ((b & 0xc0) == 0xc0) {
                const int length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
                if (length > back)
                    whole -= back;
                break;
            }
            // An ASCII byte means no character is open at the end. Continuation bytes, 0x80 to
            // 0xBF, match neither test and let the search go one byte further back.
            if (b < 0x80)
                break;
        }
        const QByteArray out = escapedForTerminal(m_pending.left(whole));
        // Dropped before the write, so text whose write fails is not sent again with the next
        // call.
        m_pending.remove(0, whole);
        // write() may take fewer bytes than it was offered, so the loop continues from the first
        // byte not yet accepted.
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(m_fd, out.constData() + done, size_t(out.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            // Zero counts as failure as well, since a loop that makes no progress would never end.
            if (n <= 0)
                return -1;
            done += n;
        }
        // The caller must hear how many of its own bytes were taken. The count in out can differ,
        // because escaping lengthens text and a held tail is written later.
        return size;
    }

private:
    int m_fd;
    // Holds at most three bytes between calls: the start of a character whose end has not arrived.
    QByteArray m_pending;
};

// The longest label has 11 characters, so callers pad to 12 to keep the column aligned with at
// least one space after it. A longer label needs a wider column at each of those places.
QString label(Status status)
{
    switch (status) {
    case Status::Ok:
        return QStringLiteral("в порядке");
    case Status::Missing:
        return QStringLiteral("НЕТ ФАЙЛА");
    case Status::Unreadable:
        return QStringLiteral("НЕ ЧИТАЕТСЯ");
    case Status::Broken:
        return QStringLiteral("ИСПОРЧЕН");
    }
    return {};
}

// One heading of the report, the kind of file listed under it, and the folder name relative to the
// course root.
struct Section {
    ContentKind kind;
    const char* title;
    const char* folder;
};

// The order here is the order of the report. A content file whose kind has no row would never be
// checked or counted, yet it would still be part of the total, so the course could never pass.
const Section kSections[] = {
    {ContentKind::Page, "Страницы", "1"},
    {ContentKind::Clip, "Видеоуроки", "Video"},
    {ContentKind::SlideShow, "Презентации", "Present"},
};

QString quoted(const QByteArray& path)
{
    return QLatin1Char('"') + shown(path) + QLatin1Char('"');
}

QByteArray parentOf(const QByteArray& path)
{
    // lastIndexOf gives -1 when there is no slash, and the clamp to 0 turns that into an empty
    // parent: "1/a.htm" gives "1", "a.htm" gives an empty array.
    return path.left(std::max<qsizetype>(path.lastIndexOf('/'), 0));
}

// What to run to let everyone read: through sudo when the files are not the caller's.
QString chmodCommand(const QString& arguments, const QByteArray& path)
{
    struct stat st { };
    // If stat fails, own stays false and the command gets sudo, unless the checker already runs as
    // root. The path serves only this ownership test; the arguments must arrive already quoted for
    // the shell.
    const bool own = ::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid();
    return (own || ::geteuid() == 0 ? QString() : QStringLiteral("sudo "))
        + QStringLiteral("chmod ") + arguments;
}

// What the report's end must add to the lines: where to run their commands, and one chmod
// for the whole course.
struct Hints {
    // Set when a printed command may use names relative to the course root; check() then ends with
    // the cd line those commands depend on.
    bool commands = false;
    // Set when a file is closed to other users; check() then adds the recursive chmod.
    bool othersCannotRead = false;
};

// Runs the tests from cheap to costly and stops at the first fault: the name is resolved, the file
// checked, the rights of other users checked, then the content by kind. An Ok result may still
// carry a detail, which is a note and not a fault.
Finding checkOne(const ContentFile& file, const QByteArray& root, const QByteArray& relative,
    ClipProbe& probe, Hints& hints)
{
    const std::optional<QByteArray> path = resolveAsTextbook(root, relative);
    // The textbook follows links: one that leads nowhere, or round in a loop, finds nothing,
    // and says why.
    struct stat link { };
    // lstat looks at the link itself, under the exact name the textbook asks for, because
    // resolving has already failed to reach a target.
    const QByteArray exact = root + '/' + relative;
    if (!path && ::lstat(exact.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return checkFile(exact);
    if (!path) {
        Finding missing{Status::Missing, {}};
        // A similar name does not change the status: the file is still missing, and the detail
        // only tells the teacher what was found instead.
        if (const auto other = lookalike(root, relative)) {
            missing.detail = other->detail;
            hints.commands = true;
        }
        return missing;
    }
    Finding finding = checkFile(*path);
    if (finding.status != Status::Ok)
        return finding;
    // The path relative to the root, spelled as on disk. With root "/course" the cut is 7 + 1
    // characters, so "/course/1/a.htm" becomes "1/a.htm". Root "/" already ends in the slash, so
    // nothing is added there.
    const QByteArray onDisk = path->mid(root.size() + (root.endsWith('/') ? 0 : 1));
    if (const QString others = unreadableForOthers(*path); !others.isEmpty()) {
        hints.commands = true;
        hints.othersCannotRead = true;
        return {Status::Unreadable,
            QStringLiteral("%1; исправьте: %2")
                .arg(others, chmodCommand(QStringLiteral("a+r ") + shellQuoted(onDisk), *path))};
    }
    switch (file.kind) {
    case ContentKind::Page:
        // The second check runs only after the first passes, because its result replaces the first
        // one and would otherwise hide a fault.
        finding = checkPage(*path);
        if (finding.status == Status::Ok)
            finding = checkPageContent(*path);
        // Any detail counts, even with status Ok, since a note on a page may contain a command
        // too.
        if (!finding.detail.isEmpty())
            hints.commands = true;
        break;
    case ContentKind::Clip:
        // The kind is checked first, so that the probe is used only on a file that passed.
        finding = checkClipKind(*path);
        if (finding.status == Status::Ok)
            finding = probe.probe(*path);
        break;
    case ContentKind::SlideShow:
        finding = checkSlideShow(*path);
        break;
    }
    // A file the textbook finds only by ignoring letter case, where its folder's line does not
    // already say so: its own name, or a folder other than the one the section's line names.
    const qsizetype slash = relative.lastIndexOf('/');
    const std::optional<QByteArray> folder = resolveAsTextbook(root, relative.left(slash));
    // Compares the folder the file was really found in with the one the section's folder name
    // resolves to. For "Video/2 .avi" stored as "video/2 .avi" both are "video" and the names
    // agree, so no note is added here; stored as "Video/2 .AVI", the file name differs and the
    // note appears.
    const bool sameFolder = folder && parentOf(*path) == *folder;
    const QByteArray name = onDisk.mid(onDisk.lastIndexOf('/') + 1);
    if (finding.status == Status::Ok && (!sameFolder || name != relative.mid(slash + 1))) {
        const QString note = QStringLiteral("открывается файл %1").arg(quoted(onDisk));
        // The note is appended, so that a detail from the content check is not lost.
        finding.detail
            = finding.detail.isEmpty() ? note : finding.detail + QStringLiteral("; ") + note;
    }
    return finding;
}

// What the pages ask for: one line per fault or note; a folder of many files students cannot
// read is one line with one command. The number of faults.
int checkPageReferences(const QByteArray& root, QTextStream& out, Hints& hints)
{
    QList<QByteArray> starts;
    for (const ContentFile& file : kContentFiles) {
        if (file.kind != ContentKind::Page)
            continue;
        const auto path = resolveAsTextbook(root, relativePath(file.literal));
        struct stat st { };
        // stat follows links, so a linked page is a start page too, while a folder or a device
        // under a page's name is not.
        if (path && ::stat(path->constData(), &st) == 0 && S_ISREG(st.st_mode))
            starts << *path;
    }
    const ReferenceReport report = checkReferences(root, starts);
    out << "\nЧто показывают страницы (страниц: " << report.pages
        << "; рисунков, фреймов, сценариев, стилей и ссылок: " << report.references << "):\n";
    // The unreadable files are grouped before anything is printed, because the loop below must
    // know a folder's full count when it meets the first of its files.
    QMap<QByteArray, QList<ReferenceFinding>> closedByFolder;
    for (const ReferenceFinding& f : report.findings)
        if (f.status == Status::Unreadable && !f.file.isEmpty())
            closedByFolder[parentOf(f.file)] << f;
    // Folding starts above this number: four closed files in a folder give four lines, five give
    // one.
    constexpr int kOneLinePerFolder = 4;
    int faults = 0;
    QSet<QByteArray> folded;
    for (const ReferenceFinding& f : report.findings) {
        // Counted before folding, so five files folded into one line still count as five faults.
        if (f.status != Status::Ok)
            ++faults;
        hints.commands = true;
        const QByteArray folder = parentOf(f.file);
        if (f.status == Status::Unreadable
            && closedByFolder.value(folder).size() > kOneLinePerFolder) {
            // The first finding of a folder prints the shared line, and the later ones are
            // skipped.
            if (folded.contains(folder))
                continue;
            folded.insert(folder);
            hints.othersCannotRead = true;
            const QByteArray shownFolder = folder.mid(root.size() + 1);
            out << "  " << label(Status::Unreadable).leftJustified(12) << quoted(shownFolder + '/')
                << " — файлов в папке: " << closedByFolder.value(folder).size()
                << " (их показывает страница " << quoted(f.page)
                << "), и студенты не смогут их прочитать; исправьте: "
                << chmodCommand(
                       QStringLiteral("a+r ") + shellQuoted(shownFolder) + QStringLiteral("/*"),
                       f.file)
                << "\n";
            continue;
        }
        QString detail = f.detail;
        if (f.status == Status::Unreadable) {
            hints.othersCannotRead = true;
            // A detail that already offers a correction keeps it; a second command would only
            // confuse.
            if (!detail.contains(QStringLiteral("исправьте")))
                detail += QStringLiteral("; исправьте: ")
                    + chmodCommand(
                        QStringLiteral("a+r ") + shellQuoted(f.file.mid(root.size() + 1)), f.file);
        }
        // Status Ok means a note here, so label() is not used for it: "в порядке" in front of a
        // remark would mislead.
        const QString what = f.status == Status::Ok ? QStringLiteral("ЗАМЕЧАНИЕ") : label(f.status);
        out << "  " << what.leftJustified(12) << quoted(f.page);
        if (!f.address.isEmpty())
            out << " → \"" << shown(f.address.toUtf8()) << "\"";
        out << " — " << detail << "\n";
    }
    if (report.findings.isEmpty())
        out << "  всё, что показывают страницы, на месте.\n";
    out.flush();
    return faults;
}

// Prints the whole report and returns the exit code: 0 when every content file is Ok and nothing
// else was found wrong, 1 otherwise. The root must be an existing folder, which main has made sure
// of.
int check(const QByteArray& root, QTextStream& out)
{
    out << "Проверка содержимого учебника в папке " << shown(root) << "\n";
    if (::geteuid() == 0)
        out << "Проверка запущена от имени root, который читает любые файлы, поэтому право\n"
               "чтения проверено так, как его увидят студенты: для всех пользователей.\n";
    // Collects faults that belong to no single content file, such as closed folders, the missing
    // slide show program and bad references. counts holds the results per file, and the verdict
    // needs both.
    bool problems = false;
    Hints hints;
    if (const QByteArray closed = closedToOthers(root); !closed.isEmpty()) {
        problems = true;
        // This command quotes the path in full and not relative to the root, so it does not need
        // the cd hint.
        out << "\nНЕ ЧИТАЕТСЯ папка " << quoted(closed) << ": другие пользователи (студенты) "
            << "не могут в неё войти (права " << permissions(closed)
            << "), и учебник у них не откроет ни одного файла; исправьте: "
            << chmodCommand(QStringLiteral("a+x ") + shellQuoted(closed), closed) << "\n";
    }
    // Ends the check here, before any file is looked at, so that the report is not a list of
    // missing files with one common cause.
    if (const QString misplaced = misplacedCourse(root); !misplaced.isEmpty()) {
        out << "\n" << misplaced << "\n";
        out << "\nУчебник не сможет показать ни одного файла.\n";
        return 1;
    }

    // One probe serves all the clips of the run.
    ClipProbe probe;
    // Indexed by the numeric value of Status, so a new status needs a larger array as well as a
    // label.
    int counts[4] = {};
    for (const Section& section : kSections) {
        const QByteArray folder(section.folder);
        out << "\n" << section.title << " (папка " << section.folder << ")";
        const std::optional<QByteArray> found = resolveAsTextbook(root, folder);
        struct stat st { };
        // The order matters: found is tested before it is dereferenced, and a successful stat
        // fills st, whose mode bits are read again below.
        const bool isFolder = found && ::stat(found->constData(), &st) == 0 && S_ISDIR(st.st_mode);
        out << (isFolder ? ":\n" : ": такой папки нет:\n");
        if (isFolder && *found != root + '/' + folder) {
            const QByteArray onDisk = found->mid(root.size() + 1);
            hints.commands = true;
            out << "  папка называется " << quoted(onDisk) << ", а не " << quoted(folder)
                << ": учебник найдёт её и так, но надёжнее переименовать: mv "
                << shellQuoted(onDisk) << " " << shellQuoted(folder) << "\n";
        }
        // Without the search bit on the folder, other users cannot open the files in it, even
        // those whose own rights allow reading.
        if (isFolder && !(st.st_mode & S_IXOTH)) {
            problems = true;
            hints.commands = true;
            out << "  НЕ ЧИТАЕТСЯ папка " << quoted(found->mid(root.size() + 1))
                << ": другие пользователи (студенты) не могут в неё войти (права "
                << permissions(*found) << "); исправьте: "
                << chmodCommand(
                       QStringLiteral("a+rx ") + shellQuoted(found->mid(root.size() + 1)), *found)
                << "\n";
        }
        // The first presentation that passed its check, used below to ask whether a program can
        // open it. It stays empty when none passed.
        QByteArray firstSlideShow;
        // The full list is walked once per section, so its entries need not be grouped by kind.
        for (const ContentFile& file : kContentFiles) {
            if (file.kind != section.kind)
                continue;
            const QByteArray relative = relativePath(file.literal);
            const Finding finding = checkOne(file, root, relative, probe, hints);
            if (finding.status == Status::Ok && file.kind == ContentKind::SlideShow
                && firstSlideShow.isEmpty())
                firstSlideShow = *resolveAsTextbook(root, relative);
            ++counts[int(finding.status)];
            out << "  " << label(finding.status).leftJustified(12) << quoted(relative);
            if (finding.status == Status::Ok && !finding.detail.isEmpty())
                out << " (" << finding.detail << ")";
            else if (!finding.detail.isEmpty())
                out << " — " << finding.detail;
            out << "\n";
            // Playing clips takes time; flushing after each file shows the teacher the progress
            // line by line.
            out.flush();
        }
        if (section.kind == ContentKind::SlideShow) {
            if (const QString program = slideShowProgramProblem(firstSlideShow);
                !program.isEmpty()) {
                // A missing program fails the whole check although the presentations themselves
                // stay counted as Ok.
                problems = true;
                out << "  Внимание: " << program << "\n";
            }
        }
    }
    const int referenceProblems = checkPageReferences(root, out, hints);
    problems = problems || referenceProblems > 0;

    const int total = int(kContentFiles.size());
    out << "\nИтого файлов: " << total << "; в порядке: " << counts[int(Status::Ok)]
        << "; нет: " << counts[int(Status::Missing)]
        << "; не читаются: " << counts[int(Status::Unreadable)]
        << "; испорчены: " << counts[int(Status::Broken)] << ".\n";
    // Both parts are needed: all files can be Ok while a folder is closed to students or a page
    // asks for a missing picture.
    const bool allGood = counts[int(Status::Ok)] == total && !problems;
    // The capital X adds the right to enter folders without making ordinary files executable. The
    // root is quoted in full, so this command works from any folder.
    if (hints.othersCannotRead)
        out << "Чтобы студенты могли читать все файлы учебника: "
            << chmodCommand(QStringLiteral("-R a+rX ") + shellQuoted(root), root) << "\n";
    if (hints.commands)
        out << "Команды из подсказок выполняйте в папке курса: cd " << shellQuoted(root) << "\n";
    out << (allGood ? "Всё содержимое на месте.\n"
                    : "Учебник не сможет показать то, что отмечено выше.\n");
    return allGood ? 0 : 1;
}

} // namespace

// The environment variables and the message handler are set before QApplication is constructed,
// because Qt reads the platform choice and may print its first messages there.
int main(int argc, char** argv)
{
    // A student's full home must not crash the first clip.
    files::prepareCodeBuffers();
    // The same media layer as the textbook's.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // Sound is decoded but never heard: with the device sinks ranked out, GStreamer's automatic
    // sink falls back to a fake one, so no sound device is opened and its libraries stay quiet.
    QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    // Ranks the user has already set stay in the list; the comma is added only then, so the value
    // never starts with one.
    if (!ranks.isEmpty())
        ranks += ',';
    ranks += "pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,openalsink:NONE,jackaudiosink:NONE,"
             "oss4sink:NONE,osssink:NONE";
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
    // Clips are decoded into the textbook's own video widget, which is never shown: no
    // display is needed, and none is touched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit's own notes on the session it finds (in English, such as a missing
    // XDG_RUNTIME_DIR under sudo) are not the checker's to show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    // The devices are declared before the streams and so are destroyed after them. A QTextStream
    // flushes its remaining text when destroyed, and the early returns below rely on its device
    // still being there.
    TerminalSafe stdoutSafe(STDOUT_FILENO);
    TerminalSafe stderrSafe(STDERR_FILENO);
    QTextStream out(&stdoutSafe);
    QTextStream err(&stderrSafe);

    // The folder is taken as the bytes given: its name need not be UTF-8.
    bool list = false;
    // A null array means that no folder was given. An empty argument gives an array that is empty
    // but not null, so it is rejected below and not taken for the current folder.
    QByteArray folder;
    // Turned off by "--", after which a folder whose name begins with a dash can be given.
    bool options = true;
    // QApplication has already removed Qt's own options, such as -platform, from argc and argv.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // Arguments are handled from left to right, so help wins over a mistake that follows it
        // but not over one that comes before it.
        if (options && (a == QLatin1String("-h") || a == QLatin1String("--help"))) {
            out << kHelp;
            return 0;
        }
        if (options && a == QLatin1String("--version")) {
            out << "textbook3d-check " TEXTBOOK_VERSION "\n";
            return 0;
        }
        if (options && a == QLatin1String("--list")) {
            // Only noted here, so that the rest of the command line is still checked before the
            // list is printed.
            list = true;
        } else if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            // A lone "-" does not get here: it is taken as a folder name.
            err << "textbook3d-check: неизвестный параметр " << a
                << "\nСправка: textbook3d-check --help\n";
            return 2;
        } else if (folder.isNull()) {
            folder = QByteArray(argv[i]);
        } else {
            err << "textbook3d-check: укажите одну папку\nСправка: textbook3d-check --help\n";
            return 2;
        }
    }

    if (list) {
        for (const ContentFile& file : kContentFiles)
            out << relativePath(file.literal) << "\n";
        return 0;
    }

    QByteArray path = folder;
    if (path.isNull()) {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) {
            err << "textbook3d-check: не удаётся узнать текущую папку: " << systemError(errno)
                << "\n";
            return 2;
        }
        path = QByteArray(cwd);
    }
    struct stat st { };
    // The empty path is tested first; stat follows links, so a link to a folder is accepted.
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "textbook3d-check: папка не найдена: " << shown(path) << "\n";
        return 2;
    }
    // Names below the root are cut out by its length, so a trailing slash would shift them by one
    // character. A path of just "/" is kept, and checkOne allows for it.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    // A relative path is made absolute so that the printed cd and chmod commands work from any
    // folder. In /home/x, "course" becomes "/home/x/course", and "." becomes "/home/x/", whose
    // slash is removed below. If getcwd fails, the path stays as given.
    if (!path.startsWith('/')) {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd))
            path = QByteArray(cwd) + '/' + (path == "." ? QByteArray() : path);
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
    }
    return check(path, out);
}
