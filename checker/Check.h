#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string_view>

namespace checker {

enum class Status { Ok, Missing, Unreadable, Broken };

struct Finding {
    Status status = Status::Ok;
    QString detail; // what is wrong; for a clip that plays, its length
};

// Paths are bytes: a course copied from another system may have names that are not UTF-8
// (windows-1251, say), and they must still be found and named.

// "\1\lab5.htm" -> "1/lab5.htm"
QByteArray relativePath(std::string_view literal);

// A path as a teacher should see it: UTF-8 as it stands, any other byte and every control
// character (ESC, BEL, CR, the C1 controls, the marks that turn text right to left) as \xNN.
QString shown(const QByteArray& path);

// Text on its way to a terminal (UTF-8), with every control character but the line break,
// and every byte that is no UTF-8, written as \xNN.
QByteArray escapedForTerminal(const QByteArray& utf8);

// A path quoted for the shell, byte for byte: '...' or, where a byte is not printable
// UTF-8 or is a no-break space, $'...' with \xNN escapes.
QString shellQuoted(const QByteArray& path);

// Where the textbook finds a content file under the root (exact name first, then ignoring
// letter case): the full path, or nothing.
std::optional<QByteArray> resolveAsTextbook(const QByteArray& root, const QByteArray& relative);

// The names in a folder, in byte order; empty when it cannot be read.
QList<QByteArray> folderEntries(const QByteArray& folder);

// Whether the file is there, is a file, can be read by whoever runs this and is not empty.
Finding checkFile(const QByteArray& path);

// What stops other users (students) from reading the file: its own read bit for others;
// empty when nothing does.
QString unreadableForOthers(const QByteArray& path);

// What stops other users from reaching the files in a folder: the first of it and its parents
// without the right to enter for others ("/home/teacher: rwx------"); empty when none.
QByteArray closedToOthers(const QByteArray& folder);

// "rw-r-----"
QString permissions(const QByteArray& path);

enum class Kind {
    Unknown,
    Html,
    Text,
    Zip,
    OldOffice,
    Pdf,
    Jpeg,
    Png,
    Gif,
    Bmp,
    Elf,
    Script,
    Avi,
    Wave,
    Mp4,
    Matroska,
    Mpeg,
    Asf,
    Flash
};

// What a file holds, by its first bytes.
Kind sniff(const QByteArray& path);
// "страница HTML", "архив ZIP", ...
QString describe(Kind kind);

// The names of a ZIP archive's entries, or why it has none readable: "cut" when its table of
// contents is missing (a copy cut short), "not zip" when it is no archive at all.
struct ZipListing {
    enum { Ok, NotZip, Cut } state = NotZip;
    QList<QByteArray> names;
};
ZipListing zipEntries(const QByteArray& path);

// A page, clip or slide show that is some other kind of file, or a slide show that is no
// valid one: what it is. Empty when it is what its name says (or cannot be told).
Finding checkPage(const QByteArray& path);
Finding checkClipKind(const QByteArray& path);
Finding checkSlideShow(const QByteArray& path);

// A file under the root whose name is close to the wanted one: differs in letter case or
// blanks, a no-break space for a blank, a doubled extension, .html for .htm, an older slide
// show format, or a ZIP archive holding the file. Says what it is and the command that fixes it.
struct Lookalike {
    QByteArray relative; // as it lies under the root
    QString detail; // the whole explanation with the fix
};
std::optional<Lookalike> lookalike(const QByteArray& root, const QByteArray& relative);

// The course not where the textbook looks for it: none of its three folders under the root,
// but one folder down, or in a ZIP archive beside them. One message for all of it; empty when
// the course's folders are here.
QString misplacedCourse(const QByteArray& root);

// Whether a program is registered for the user who runs this to open slide shows (with
// xdg-mime, as the desktop's open action finds it). Empty when one is; the message otherwise.
// sample: a slide show to type by its contents, as the desktop does; may be empty.
QString slideShowProgramProblem(const QByteArray& sample);

// The GStreamer plugin packages whose plugins are not found where GStreamer looks.
QStringList missingDecoderPackages();

// A system error in Russian, with the system's own text after it in parentheses.
QString systemError(int error);

// Whether the media layer the textbook uses plays a clip: it opens, shows a picture, and
// plays through its last second to the end.
class ClipProbe {
public:
    explicit ClipProbe(std::chrono::milliseconds stageTimeout = std::chrono::seconds(20));
    ~ClipProbe();
    ClipProbe(const ClipProbe&) = delete;
    ClipProbe& operator=(const ClipProbe&) = delete;

    Finding probe(const QByteArray& path);

private:
    std::chrono::milliseconds m_timeout;
    QtMessageHandler m_previousHandler;
};

} // namespace checker
