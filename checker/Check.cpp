/*
 * Judges whether a course's files can be used, and words what is wrong, in Russian, together with
 * the shell command that mends it. Paths travel as raw bytes, because a name need not be valid
 * UTF-8, and become text for messages, comparison and outside calls. A file is first tested for
 * existence and reading, then recognised by its leading bytes, and a slide show's ZIP table is
 * read as well. A clip is also played by ClipProbe, which gathers decoder warnings through a
 * process-wide message handler and a shared pointer. The search for a misnamed file compares
 * loosened names from a folder cache that lasts as long as the process, so renames made meanwhile
 * go unseen.
 */
#include "checker/Check.h"

#include "files/BytePaths.h"
#include "files/Charsets.h"
#include "files/ContentNames.h"
#include "media/AviHeader.h"
#include "media/MediaLayer.h"
#include "media/VideoPicture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace checker {

namespace {

// A name as its author meant it: UTF-8, or else windows-1251, what Windows in Russian writes.
QString decoded(const QByteArray& name)
{
    // The bytes D0 BA are valid UTF-8 and give "к"; a lone EA is not, and gives the same letter
    // through windows-1251.
    return files::isValidUtf8(name) ? QString::fromUtf8(name) : files::fromWindows1251(name);
}

// U+00A0 as UTF-8 writes it; windows-1251 has the single byte A0 instead.
constexpr char kNoBreakSpaceUtf8[] = "\xc2\xa0";

// The bare byte A0 counts only when the name is not UTF-8, for it is also an ordinary continuation
// byte there: "Р" is D0 A0.
bool hasNoBreakSpace(const QByteArray& name)
{
    if (name.contains(kNoBreakSpaceUtf8))
        return true;
    return !files::isValidUtf8(name) && name.contains('\xa0');
}

// Works on the text alone and follows no links: "a/b.htm" gives "a", "b.htm" gives ".", "/x" gives
// "/". The parent of "/" is "/" again, so a loop that climbs with this must stop there itself.
QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    if (slash == 0)
        return QByteArray("/");
    return path.left(slash);
}

// The slash at the end of the prefix keeps "/course2/x" from passing as a path inside "/course". A
// path outside the root, or the root itself, comes back unchanged.
QByteArray relativeTo(const QByteArray& root, const QByteArray& path)
{
    const QByteArray prefix = root.endsWith('/') ? root : root + '/';
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

} // namespace

// Turns a Windows-style literal into the form the rest of this code expects: "\Video\2.avi"
// becomes "Video/2.avi". One leading slash at most is dropped.
QByteArray relativePath(std::string_view literal)
{
    QByteArray path(literal.data(), qsizetype(literal.size()));
    path.replace('\\', '/');
    if (path.startsWith('/'))
        path.remove(0, 1);
    return path;
}

namespace {

// The code point of the valid UTF-8 sequence of n bytes at i.
char32_t codePoint(const QByteArray& s, qsizetype i, int n)
{
    const auto b = uchar(s[i]);
    // The lead byte keeps 7, 5, 4 or 3 payload bits by length, and each following byte adds 6: D0
    // A0 gives 0x10 << 6 | 0x20 = 0x420.
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    for (int k = 1; k < n; ++k)
        c = (c << 6) | (uchar(s[i + k]) & 0x3f);
    return c;
}

// A character a terminal acts on or that changes how the rest of the line reads: the C0 and
// C1 controls, DEL, the line and paragraph separators and the marks that turn text right to
// left. A name that holds one could clear the teacher's screen, set its title or hide the
// report; it is shown as its bytes instead.
bool isControl(char32_t c)
{
    // The ranges are code points, not bytes, so a byte such as 0x90 inside a Cyrillic letter does
    // not count as a C1 control.
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x061c || c == 0x200e || c == 0x200f
        || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e)
        || (c >= 0x2066 && c <= 0x2069);
}

// Two digits are written even for small values, because a shell reads up to two after \x: byte 07
// followed by "1" must become \x071, not \x71.
QString hexBytes(const QByteArray& s, qsizetype i, int n, bool lower)
{
    QString out;
    for (int k = 0; k < n; ++k) {
        const QString hex
            = QString::number(uint(uchar(s[i + k])), 16).rightJustified(2, QLatin1Char('0'));
        out += QStringLiteral("\\x") + (lower ? hex : hex.toUpper());
    }
    return out;
}

} // namespace

// Walks the path one UTF-8 sequence at a time. The result is for reading only: a backslash that
// belongs to the name is not escaped, so commands use shellQuoted() instead.
QString shown(const QByteArray& path)
{
    QString out;
    for (qsizetype i = 0; i < path.size();) {
        const int n = files::utf8SequenceLength(path, i);
        if (n == 0) {
            // A length of 0 marks a byte that starts no valid sequence. Stepping over that one
            // byte lets the readable characters after it still show.
            out += hexBytes(path, i, 1, false);
            ++i;
        } else if (isControl(codePoint(path, i, n))) {
            out += hexBytes(path, i, n, false);
            i += n;
        } else {
            out += QString::fromUtf8(path.constData() + i, n);
            i += n;
        }
    }
    return out;
}

// The same escaping for a whole text that is already UTF-8. Line feeds survive so that the layout
// holds; a tab is a control too and comes out as \x09.
QByteArray escapedForTerminal(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size();) {
        const int n = files::utf8SequenceLength(utf8, i);
        // An invalid byte has length 0, so both the bytes written and the step are raised to 1;
        // otherwise the loop would stay where it is.
        if (n == 0 || (utf8[i] != '\n' && isControl(codePoint(utf8, i, n)))) {
            out += hexBytes(utf8, i, std::max(n, 1), false).toLatin1();
            i += std::max(n, 1);
        } else {
            out.append(utf8.constData() + i, n);
            i += n;
        }
    }
    return out;
}

// Chooses between two shell forms: plain '…' for readable names, and $'…' with \x escapes for
// names holding invalid bytes, controls or no-break spaces. The name thus reaches the command byte
// for byte, while the odd characters are visible to whoever copies it. An empty path takes the
// second form and gives $''.
QString shellQuoted(const QByteArray& path)
{
    // A no-break space is valid UTF-8 but looks like a blank, so it alone is enough to rule the
    // plain form out.
    bool plain = !path.isEmpty() && !path.contains(kNoBreakSpaceUtf8);
    for (qsizetype i = 0; plain && i < path.size();) {
        const int n = files::utf8SequenceLength(path, i);
        if (n == 0 || isControl(codePoint(path, i, n)))
            plain = false;
        i += std::max(n, 1);
    }
    if (plain) {
        QString s = QString::fromUtf8(path);
        // Nothing can be escaped inside '…', so the string is closed, an escaped quote added and
        // the string reopened: a'b becomes 'a'\''b'.
        s.replace(QLatin1Char('\''), QLatin1String("'\\''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    QString s = QStringLiteral("$'");
    for (qsizetype i = 0; i < path.size();) {
        const int n = files::utf8SequenceLength(path, i);
        const bool noBreak = n == 2 && path.mid(i, 2) == kNoBreakSpaceUtf8;
        const bool control = n > 0 && isControl(codePoint(path, i, n));
        // Printable letters beyond ASCII go in whole, so a Russian name stays readable even when
        // one odd byte forced the escaped form.
        if (n > 1 && !noBreak && !control) {
            s += QString::fromUtf8(path.constData() + i, n);
            i += n;
            continue;
        }
        if (noBreak || control || n == 0) {
            s += hexBytes(path, i, std::max(n, 1), true);
            i += std::max(n, 1);
            continue;
        }
        // Just printable ASCII is left here. Inside $'…' the quote would end the string and the
        // backslash would start an escape, so these two get a backslash.
        const auto c = uchar(path[i]);
        if (c == '\'' || c == '\\')
            s += QLatin1String("\\") + QLatin1Char(char(c));
        else
            s += QLatin1Char(char(c));
        ++i;
    }
    return s + QLatin1Char('\'');
}

QList<QByteArray> folderEntries(const QByteArray& folder)
{
    const std::vector<QByteArray> names = files::sortedEntries(folder);
    return QList<QByteArray>(names.begin(), names.end());
}

std::optional<QByteArray> resolveAsTextbook(const QByteArray& root, const QByteArray& relative)
{
    return files::resolveContentPath(root, relative);
}

// Puts a Russian reason before the system's own wording, which stays in brackets so that it can be
// looked up. Takes the number as an argument, since errno itself may change with the next call.
QString systemError(int error)
{
    QString russian;
    switch (error) {
    case EACCES:
    case EPERM:
        russian = QStringLiteral("нет права на чтение");
        break;
    case ENOENT:
        russian = QStringLiteral("нет такого файла");
        break;
    case EIO:
        russian = QStringLiteral("ошибка чтения с носителя: он повреждён или отключён");
        break;
    case ELOOP:
        russian = QStringLiteral("символьные ссылки зациклены");
        break;
    case ENAMETOOLONG:
        russian = QStringLiteral("слишком длинное имя");
        break;
    case ENOTDIR:
        russian = QStringLiteral("часть пути — не папка");
        break;
    case EISDIR:
        russian = QStringLiteral("это папка");
        break;
    case ENXIO:
    case ENODEV:
        russian = QStringLiteral("устройство недоступно");
        break;
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        russian = QStringLiteral("сетевая папка недоступна");
        break;
    case EMFILE:
    case ENFILE:
        russian = QStringLiteral("открыто слишком много файлов");
        break;
    case ENOMEM:
        russian = QStringLiteral("не хватает памяти");
        break;
    default:
        // An error without a wording of its own keeps its number, so the message still identifies
        // it.
        russian = QStringLiteral("системная ошибка %1").arg(error);
        break;
    }
    return QStringLiteral("%1 (%2)").arg(russian, QString::fromLocal8Bit(std::strerror(error)));
}

namespace {

// "t7.htm → t7b.htm → t7.htm": where the links lead until one repeats.
QString linkChain(const QByteArray& path)
{
    const auto name
        = [](const QByteArray& p) { return QLatin1Char('"') + shown(p) + QLatin1Char('"'); };
    // The first name is shown without its folder; the later ones appear just as the links spell
    // them.
    QStringList shownChain{name(path.mid(path.lastIndexOf('/') + 1))};
    QList<QByteArray> seen{path};
    QByteArray current = path;
    // The bound ends the walk even if the loop is never recognised by name.
    for (int step = 0; step < 40; ++step) {
        char target[PATH_MAX];
        // readlink() adds no terminating NUL, so the length comes from its result. It fails on
        // something that is not a link, which ends the chain.
        const ssize_t n = ::readlink(current.constData(), target, sizeof target - 1);
        if (n < 0)
            break;
        const QByteArray link(target, qsizetype(n));
        shownChain << name(link);
        // A relative target counts from the folder of the link that holds it, not from the current
        // directory.
        const QByteArray next = link.startsWith('/') ? link : files::join(parentOf(current), link);
        char real[PATH_MAX];
        // Only the parent is resolved: realpath() on the whole path would run into the loop and
        // fail. With the parent resolved, two spellings of one folder give the same key.
        const QByteArray key = ::realpath(parentOf(next).constData(), real)
            ? files::join(QByteArray(real), next.mid(next.lastIndexOf('/') + 1))
            : next;
        // The repeated name is already in the shown chain by now, so the loop visibly closes:
        // t7.htm, t7b.htm, t7.htm. The unresolved path is compared too, because the first entry
        // was stored that way.
        if (seen.contains(key) || seen.contains(next))
            break;
        seen << key;
        current = next;
    }
    return shownChain.join(QStringLiteral(" → "));
}

} // namespace

// Goes from the name to the contents: the entry itself, the target of its links, the file type,
// then a trial read of one byte. An empty Finding means that nothing was wrong; the kind of
// content is left to the other checks.
Finding checkFile(const QByteArray& path)
{
    struct stat st { };
    // lstat() does not follow the last link, so a link to nowhere passes here and gets a message
    // of its own below.
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT ? Finding{Status::Missing, {}}
                               : Finding{Status::Unreadable, systemError(errno)};
    if (::stat(path.constData(), &st) != 0) {
        // Saved at once, because the calls that build the messages may overwrite errno.
        const int error = errno;
        if (error == ELOOP)
            return {Status::Unreadable,
                QStringLiteral("символьные ссылки зациклены, ведут друг на друга по кругу: %1")
                    .arg(linkChain(path))};
        if (error == ENOENT) {
            char target[PATH_MAX];
            // A failed readlink() gives -1, which QByteArray would take as "measure up to the NUL"
            // in a buffer that was never filled; hence the clamp to 0 below.
            const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
            return {Status::Missing,
                QStringLiteral("ссылка ведёт на несуществующий файл %1")
                    .arg(shown(QByteArray(target, qsizetype(std::max<ssize_t>(n, 0)))))};
        }
        return {Status::Unreadable, systemError(error)};
    }
    // Tested ahead of the general case so that a folder is named as a folder.
    if (S_ISDIR(st.st_mode))
        return {Status::Unreadable, QStringLiteral("это папка, а не файл")};
    // Opening a pipe or a device could block or read forever.
    if (!S_ISREG(st.st_mode))
        return {Status::Unreadable,
            QStringLiteral("это не обычный файл (канал, устройство или сокет)")};
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {Status::Unreadable, systemError(errno)};
    // A successful open does not prove that the data can be read: a damaged medium may report its
    // error only here.
    char byte = 0;
    const ssize_t n = ::read(fd, &byte, 1);
    // Kept before close(), which may set errno anew.
    const int error = errno;
    ::close(fd);
    if (n < 0)
        return {Status::Unreadable, systemError(error)};
    // End of file at the first byte means that the file has no contents.
    if (n == 0)
        return {Status::Broken, QStringLiteral("файл пуст")};
    return {};
}

// The nine letters as ls prints them, without the file type: mode 0644 gives "rw-r--r--". Links
// are followed, so the rights shown are the target's.
QString permissions(const QByteArray& path)
{
    struct stat st { };
    if (::stat(path.constData(), &st) != 0)
        return QStringLiteral("?????????");
    QString s;
    const char letters[] = "rwx";
    // Bit 8 is the owner's read bit and bit 0 the others' execute bit; (8 - i) % 3 runs through r,
    // w, x three times.
    for (int i = 8; i >= 0; --i)
        s += (st.st_mode & (1u << i)) ? QLatin1Char(letters[(8 - i) % 3]) : QLatin1Char('-');
    return s;
}

// checkFile() tests reading as the user who runs the checker, which says nothing about other
// accounts, so the mode bit is looked at here. Empty text means no complaint, also when stat()
// fails. Folders above the file are the business of closedToOthers().
QString unreadableForOthers(const QByteArray& path)
{
    struct stat st { };
    if (::stat(path.constData(), &st) != 0 || (st.st_mode & S_IROTH))
        return {};
    return QStringLiteral("другие пользователи (студенты) не смогут его прочитать: права %1")
        .arg(permissions(path));
}

// Returns the nearest folder, from the given one upwards, that other users may not pass through;
// without that right nothing below it can be reached, whatever its own mode. Links are resolved
// first, so the real parents are examined. Empty when there is none or the path cannot be
// resolved.
QByteArray closedToOthers(const QByteArray& folder)
{
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real))
        return {};
    QByteArray path(real);
    while (true) {
        struct stat st { };
        if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && !(st.st_mode & S_IXOTH))
            return path;
        // Stands after the test so that "/" is examined as well. parentOf("/") is "/", so the
        // climb would not end without it.
        if (path == "/" || path.isEmpty())
            return {};
        path = parentOf(path);
    }
}

namespace {
// A regular file open for reading, or -1: a pipe or a device named like a course's file
// would block the checker, or never end.
int openRegular(const QByteArray& path)
{
    // O_NONBLOCK lets the open of a pipe return without waiting for a writer. The type is then
    // taken from the descriptor, so it is that of the very file opened. The caller closes the
    // descriptor.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st { };
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

// Recognises a file by its first 1024 bytes and ignores its name. Fixed signatures are tried
// first, then signs of a page, and text is what remains when no control byte speaks against it. An
// empty or unreadable file is Unknown, like an unrecognised one, so checkFile() has to tell those
// apart.
Kind sniff(const QByteArray& path)
{
    const int fd = openRegular(path);
    if (fd < 0)
        return Kind::Unknown;
    // Cut to the bytes really read, so that the zero filling is neither matched nor scanned.
    QByteArray head(1024, '\0');
    const ssize_t n = ::read(fd, head.data(), size_t(head.size()));
    ::close(fd);
    if (n <= 0)
        return Kind::Unknown;
    head.truncate(qsizetype(n));
    // The length test comes first, so a short file cannot be read past its end: "AVI " at offset 8
    // needs 12 bytes.
    const auto starts = [&](const char* magic, qsizetype len, qsizetype at = 0) {
        return head.size() >= at + len
            && std::memcmp(head.constData() + at, magic, size_t(len)) == 0;
    };
    // A RIFF file has its size in bytes 4 to 7 and the form that tells video from sound at 8.
    if (starts("RIFF", 4) && starts("AVI ", 4, 8))
        return Kind::Avi;
    if (starts("RIFF", 4) && starts("WAVE", 4, 8))
        return Kind::Wave;
    // The literal is split because "E" is a hex digit and would be taken into the \x7f escape.
    if (starts("\x7f"
               "ELF",
            4))
        return Kind::Elf;
    if (starts("#!", 2))
        return Kind::Script;
    // The second signature is the end record, which comes first in an archive without entries.
    if (starts("PK\x03\x04", 4) || starts("PK\x05\x06", 4))
        return Kind::Zip;
    if (starts("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8))
        return Kind::OldOffice;
    if (starts("%PDF", 4))
        return Kind::Pdf;
    if (starts("\xff\xd8\xff", 3))
        return Kind::Jpeg;
    if (starts("\x89PNG", 4))
        return Kind::Png;
    if (starts("GIF8", 4))
        return Kind::Gif;
    // The first four bytes hold the size of the box, so its name starts at offset 4.
    if (starts("ftyp", 4, 4))
        return Kind::Mp4;
    if (starts("\x1a\x45\xdf\xa3", 4))
        return Kind::Matroska;
    // The magic is compared by its length, not up to a NUL.
    // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
    if (starts("\x00\x00\x01\xba", 4) || starts("\x00\x00\x01\xb3", 4))
        return Kind::Mpeg;
    if (starts("\x30\x26\xb2\x75\x8e\x66\xcf\x11", 8))
        return Kind::Asf;
    if (starts("FLV\x01", 4))
        return Kind::Flash;
    // Has to come before the scan for control bytes: plain letters in UTF-16 carry zero bytes,
    // which would make such a file Unknown.
    if (starts("\xff\xfe", 2) || starts("\xfe\xff", 2))
        return Kind::Text; // UTF-16, as Windows saves "Unicode" text and pages
    // A byte order mark and blanks may stand before the first tag, and tags may be in capitals;
    // both are evened out for the comparison only.
    QByteArray lower = head.toLower();
    if (lower.startsWith("\xef\xbb\xbf"))
        lower.remove(0, 3);
    const QByteArray trimmed = lower.trimmed();
    for (const char* tag :
        {"<!doctype html", "<html", "<head", "<body", "<meta", "<title", "<!--", "<?xml"}) {
        if (trimmed.startsWith(tag))
            return Kind::Html;
    }
    // Catches pages with other text before the tag, as long as the tag lies within the bytes read.
    if (lower.contains("<html"))
        return Kind::Html;
    // Bytes from 0x80 up are let through, so windows-1251 text counts as text. One zero byte is
    // enough for Unknown.
    for (const char c : head) {
        const auto b = uchar(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1b)
            return Kind::Unknown;
    }
    return Kind::Text;
}

// The wording fits after "внутри" in the messages. There is no default case, so a compiler can
// warn when a new Kind has no text.
QString describe(Kind kind)
{
    switch (kind) {
    case Kind::Unknown:
        return QStringLiteral("файл неизвестного формата");
    case Kind::Html:
        return QStringLiteral("страница HTML");
    case Kind::Text:
        return QStringLiteral("простой текст");
    case Kind::Zip:
        return QStringLiteral("архив ZIP");
    case Kind::OldOffice:
        return QStringLiteral("документ Microsoft Office старого формата (.doc, .xls или .ppt)");
    case Kind::Pdf:
        return QStringLiteral("документ PDF");
    case Kind::Jpeg:
        return QStringLiteral("рисунок JPEG");
    case Kind::Png:
        return QStringLiteral("рисунок PNG");
    case Kind::Gif:
        return QStringLiteral("рисунок GIF");
    case Kind::Bmp:
        return QStringLiteral("рисунок BMP");
    case Kind::Elf:
        return QStringLiteral("программа для Linux");
    case Kind::Script:
        return QStringLiteral("сценарий командной оболочки");
    case Kind::Avi:
        return QStringLiteral("видео AVI");
    case Kind::Wave:
        return QStringLiteral("звук WAV");
    case Kind::Mp4:
        return QStringLiteral("видео MP4");
    case Kind::Matroska:
        return QStringLiteral("видео Matroska (MKV)");
    case Kind::Mpeg:
        return QStringLiteral("видео MPEG");
    case Kind::Asf:
        return QStringLiteral("видео Windows Media (WMV)");
    case Kind::Flash:
        return QStringLiteral("видео Flash (FLV)");
    }
    return {};
}

// Reads the names from the central directory at the end of the archive and unpacks nothing. The
// state moves from its initial value to Cut once the signature fits, and to Ok only after the
// whole table has been read. Names collected before a break stay in the list, and checkPage() and
// lookalike() use them without asking for the state.
ZipListing zipEntries(const QByteArray& path)
{
    ZipListing listing;
    QFile file(QFile::decodeName(path));
    // The descriptor comes from openRegular(), so a pipe cannot block here. QFile closes it once
    // its open has succeeded; if that fails, it is closed by hand.
    const int fd = openRegular(path);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return listing;
    }
    const QByteArray magic = file.read(4);
    if (magic != "PK\x03\x04" && magic != "PK\x05\x06")
        return listing;
    // Assumed until proven otherwise, so the early returns below report an archive that breaks
    // off.
    listing.state = ZipListing::Cut;
    // The end record lies in the last 22 bytes, after a comment of at most 64 KiB.
    const qint64 size = file.size();
    // The comment's length is a 16-bit field, hence 65535. A shorter file is read whole.
    const qint64 tailSize = std::min<qint64>(size, 22 + 65535);
    file.seek(size - tailSize);
    const QByteArray tail = file.read(tailSize);
    // The last signature is taken, since the same bytes may occur earlier in the packed data.
    const qsizetype end = tail.lastIndexOf("PK\x05\x06");
    // The fixed fields are read by offset below, so all 22 bytes of the record must be there.
    if (end < 0 || tail.size() - end < 22)
        return listing;
    const auto u16 = [](const char* p) { return qFromLittleEndian<quint16>(p); };
    const auto u32 = [](const char* p) { return qFromLittleEndian<quint32>(p); };
    const char* eocd = tail.constData() + end;
    // In the end record the number of entries is at 10, the size of the table at 12 and its
    // position at 16.
    const qint64 count = u16(eocd + 10);
    const qint64 cdSize = u32(eocd + 12);
    const qint64 cdOffset = u32(eocd + 16);
    // Both values are 32-bit, so their sum fits in 64 bits. A table said to reach past the end of
    // the file means that the file is not whole.
    if (cdOffset + cdSize > size)
        return listing;
    file.seek(cdOffset);
    // 65,535 entries of long names fit in far less; a larger table is read up to here.
    const QByteArray cd = file.read(std::min<qint64>(cdSize, qint64{64} << 20));
    qsizetype at = 0;
    for (qint64 i = 0; i < count; ++i) {
        // Each record starts with 46 fixed bytes and its own signature; the bound is tested first
        // so that the comparison stays within the buffer.
        if (at + 46 > cd.size() || std::memcmp(cd.constData() + at, "PK\x01\x02", 4) != 0)
            return listing;
        const char* e = cd.constData() + at;
        const qsizetype nameLength = u16(e + 28);
        // After the fixed part come name, extra field and comment, whose lengths are at 28, 30 and
        // 32. A name of 20 bytes with the others empty puts the next record 66 bytes on.
        const qsizetype next = at + 46 + nameLength + u16(e + 30) + u16(e + 32);
        if (next > cd.size())
            return listing;
        listing.names << cd.mid(at + 46, nameLength);
        at = next;
    }
    listing.state = ZipListing::Ok;
    return listing;
}

namespace {

// An Office Open XML archive by its main part.
QString officeDocument(const QList<QByteArray>& names)
{
    // These part names identify the format whatever the file is called. Other archives give an
    // empty text; the slide show's part is tested by checkSlideShow() itself.
    if (names.contains("word/document.xml"))
        return QStringLiteral("документ Word (.docx)");
    if (names.contains("xl/workbook.xml"))
        return QStringLiteral("таблица Excel (.xlsx)");
    return {};
}

} // namespace

// Refuses only what is positively recognised as something else. Unknown passes, so a page in an
// unusual encoding is not condemned by a guess.
Finding checkPage(const QByteArray& path)
{
    const Kind kind = sniff(path);
    switch (kind) {
    case Kind::Html:
    case Kind::Text:
    case Kind::Unknown:
        return {};
    default:
        break;
    }
    QString what = describe(kind);
    // Office documents are ZIP archives inside, so the listing gives a more useful name: a .docx
    // saved as .htm is reported as a Word document, not as an archive.
    if (kind == Kind::Zip) {
        const QString office = officeDocument(zipEntries(path).names);
        if (!office.isEmpty())
            what = office;
    }
    return {Status::Broken,
        QStringLiteral("это не страница: внутри %1; возьмите страницу .htm с исходного носителя "
                       "заново")
            .arg(what)};
}

// A first sieve before the clip is played. Unknown passes because the player may still open it,
// and a WAV passes too, to be reported by ClipProbe as having no picture. Text is refused here,
// unlike in checkPage().
Finding checkClipKind(const QByteArray& path)
{
    const Kind kind = sniff(path);
    switch (kind) {
    case Kind::Unknown:
    case Kind::Avi:
    case Kind::Wave:
    case Kind::Mp4:
    case Kind::Matroska:
    case Kind::Mpeg:
    case Kind::Asf:
    case Kind::Flash:
        return {};
    default:
        break;
    }
    QString fix = QStringLiteral("возьмите ролик с исходного носителя заново");
    if (kind == Kind::Html)
        fix = QStringLiteral("так бывает, когда вместо ролика сохранили страницу со ссылкой на "
                             "него; ")
            + fix;
    return {Status::Broken, QStringLiteral("это не видео: внутри %1; %2").arg(describe(kind), fix)};
}

// Stricter than the checks for pages and clips: anything but a ZIP is refused, Unknown included.
// The archive's table must then be complete and name the presentation's main part.
Finding checkSlideShow(const QByteArray& path)
{
    const Kind kind = sniff(path);
    if (kind != Kind::Zip)
        return {
            Status::Broken, QStringLiteral("это не презентация: внутри %1").arg(describe(kind))};
    const ZipListing listing = zipEntries(path);
    if (listing.state == ZipListing::Cut)
        return {Status::Broken,
            QStringLiteral("файл обрезан: у архива, которым должна быть презентация, нет конца "
                           "с оглавлением (копирование прервалось?)")};
    if (listing.state == ZipListing::NotZip)
        return {Status::Broken, QStringLiteral("это не презентация: архив ZIP испорчен")};
    // This tells a presentation from other archives, but not .pptx from .ppsx, as both have this
    // part.
    if (listing.names.contains("ppt/presentation.xml"))
        return {};
    const QString office = officeDocument(listing.names);
    return {Status::Broken,
        office.isEmpty()
            ? QStringLiteral("это не презентация: архив ZIP, но в нём нет ppt/presentation.xml")
            : QStringLiteral("это не презентация: внутри %1").arg(office)};
}

namespace {

// A name compared as a person reads it: letter case, blanks and no-break spaces ignored.
QString looseKey(const QByteArray& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QString key = decoded(name).toCaseFolded();
    // Without the Unicode option \s does not cover U+00A0, so it is made an ordinary blank first.
    // "2 .AVI" and "2.avi" then share the key "2.avi".
    key.replace(QChar(0xa0), QLatin1Char(' '));
    key.remove(blanks);
    return key;
}

// "2 .avi" -> ("2 ", ".avi")
std::pair<QByteArray, QByteArray> splitExtension(const QByteArray& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // A dot at the very start does not begin an extension, so ".htm" is all stem. Only the last
    // dot counts: "a.htm.htm" gives "a.htm" and ".htm".
    if (dot <= 0)
        return {name, {}};
    return {name.left(dot), name.mid(dot)};
}

// A folder's entries with the keys they are compared by, worked out once a run for each
// folder: a course of 20,000 files would else have each name keyed again for every file
// looked for and every kind of look-alike.
struct KeyedEntry {
    // The raw bytes, for building paths and commands; the keys below serve comparison alone, as
    // different names can share one.
    QByteArray name;
    QByteArray stem, extension;
    QString key, stemKey, extensionKey;
};

// The reference holds only until a call that adds another folder, since a growing QHash may move
// its values. Finish with one folder's entries before asking for the next.
const std::vector<KeyedEntry>& keyedEntries(const QByteArray& folder)
{
    static QHash<QByteArray, std::vector<KeyedEntry>> kept;
    if (const auto found = kept.constFind(folder); found != kept.constEnd())
        return *found;
    std::vector<KeyedEntry> entries;
    for (const QByteArray& e : folderEntries(folder)) {
        const auto [stem, extension] = splitExtension(e);
        entries.push_back({e, stem, extension, looseKey(e), looseKey(stem), looseKey(extension)});
    }
    return *kept.emplace(folder, std::move(entries));
}

// The folders under the root whose path reads like the wanted one: where the textbook looks
// first, then any other spelling of it.
QList<QByteArray> foldersLike(const QByteArray& root, const QByteArray& relative)
{
    QList<QByteArray> found;
    // A file directly under the root has no folder part to look for.
    if (relative.isEmpty())
        return {root};
    if (const auto resolved = resolveAsTextbook(root, relative);
        resolved && files::isDirectory(*resolved))
        found << *resolved;
    // Descends one path component at a time and keeps every match, since "Video" and "video" can
    // lie side by side. For "Video/a" the first round finds both, and the second looks for "a" in
    // each.
    QList<QByteArray> level{root};
    for (const QByteArray& part : relative.split('/')) {
        const QString key = looseKey(part);
        QList<QByteArray> next;
        for (const QByteArray& folder : level) {
            for (const KeyedEntry& k : keyedEntries(folder)) {
                const QByteArray path = files::join(folder, k.name);
                // The keys are compared first, so the file system is asked only about names that
                // fit.
                if (k.key == key && files::isDirectory(path))
                    next << path;
            }
        }
        level = next;
    }
    for (const QByteArray& f : level) {
        // The folder that the textbook itself uses is already at the front and must not appear
        // twice.
        if (!found.contains(f))
            found << f;
    }
    return found;
}

// lookalike() passes paths relative to the course root, so the command is meant to be run there.
QString renameHint(const QByteArray& from, const QByteArray& to)
{
    return QStringLiteral("переименуйте: mv %1 %2").arg(shellQuoted(from), shellQuoted(to));
}

} // namespace

// Explains a missing file by finding one that was probably meant. The passes look for a no-break
// space, another spelling, a doubled or .html extension, another presentation format, and a copy
// inside a ZIP. The wanted path uses forward slashes, as relativePath() makes it. Nothing is
// returned when no pass finds a match.
std::optional<Lookalike> lookalike(const QByteArray& root, const QByteArray& relative)
{
    const qsizetype slash = relative.lastIndexOf('/');
    const QByteArray folderPart = slash < 0 ? QByteArray() : relative.left(slash);
    // Without a slash the position is -1, and mid(0) takes the whole path as the name.
    const QByteArray name = relative.mid(slash + 1);
    const auto [stem, extension] = splitExtension(name);
    const QString key = looseKey(name);
    const QString stemKey = looseKey(stem);
    const QString extensionKey = looseKey(extension);
    const QByteArray wantedFolder = folderPart.isEmpty() ? QByteArray() : folderPart + '/';

    // Each kind of look-alike in order; the first found is named.
    for (int pass = 0; pass < 5; ++pass) {
        // Folders are the inner loop, so a likelier kind of mistake in any of the folders wins
        // over a less likely one in the first.
        for (const QByteArray& folder : foldersLike(root, folderPart)) {
            const QByteArray shownFolder = relativeTo(root, folder);
            // The root needs its own case: relativeTo() returns it unchanged, which would put a
            // full path in front of the name.
            const QByteArray folderPrefix = folder == root ? QByteArray() : shownFolder + '/';
            // The place the file must end up: the folder as it lies, under the wanted name;
            // a folder spelt other than the textbook finds it is renamed first.
            const auto target = [&] {
                // If the textbook already finds this folder, its spelling on disk is kept and only
                // the file is renamed; otherwise the command names the folder as wanted.
                const auto resolved = resolveAsTextbook(root, folderPart);
                return (resolved && *resolved == folder ? folderPrefix : wantedFolder) + name;
            };
            for (const KeyedEntry& k : keyedEntries(folder)) {
                const QByteArray& e = k.name;
                // The wanted file under its exact name is no look-alike of itself.
                if (e == name && folder == files::join(root, folderPart))
                    continue;
                const QByteArray onDisk = folderPrefix + e;
                const QByteArray& eExtension = k.extension;
                const QString& eKey = k.key;
                const QString there = QStringLiteral("есть \"%1\"").arg(shown(onDisk));
                switch (pass) {
                case 0:
                    // The keys ignore blanks, so the A0 is what differs. If the wanted name has an
                    // ordinary space, the A0 stands in for it; if not, it is one too many.
                    if (eKey == key && hasNoBreakSpace(e)) {
                        return Lookalike{onDisk,
                            QStringLiteral("%1: в его имени %2 (символ A0 из Windows); %3")
                                .arg(there,
                                    name.contains(' ')
                                        ? QStringLiteral("неразрывный пробел вместо обычного")
                                        : QStringLiteral("лишний неразрывный пробел"),
                                    renameHint(onDisk, target()))};
                    }
                    break;
                case 1:
                    // Covers the other differences the key hides, in letter case or blanks, in the
                    // file's name or its folder's.
                    if (eKey == key && onDisk != relative) {
                        return Lookalike{onDisk,
                            QStringLiteral("%1; переименуйте его точно в \"%2\": %3")
                                .arg(there, shown(target()), renameHint(onDisk, target()))};
                    }
                    break;
                case 2:
                    // For "2.avi" this finds "2.avi.avi". Without an extension the sum would be
                    // the key itself and match a name that has nothing doubled, hence the first
                    // condition.
                    if (!extension.isEmpty() && eKey == key + extensionKey) {
                        return Lookalike{onDisk,
                            QStringLiteral("%1: расширение %2 повторено дважды (Windows прячет "
                                           "расширения, и его дописали ещё раз); %3")
                                .arg(there, shown(extension), renameHint(onDisk, target()))};
                    }
                    // Keys are case-folded, so .HTM and .HTML are covered too.
                    if (k.stemKey == stemKey && extensionKey == QLatin1String(".htm")
                        && k.extensionKey == QLatin1String(".html")) {
                        return Lookalike{onDisk,
                            QStringLiteral("%1: расширение .html, а учебник открывает .htm; %2")
                                .arg(there, renameHint(onDisk, target()))};
                    }
                    break;
                case 3:
                    // The format differs here and not just the name, so the advice is to convert
                    // and no mv command is given.
                    if (k.stemKey == stemKey && extensionKey == QLatin1String(".ppsx")
                        && (k.extensionKey == QLatin1String(".ppt")
                            || k.extensionKey == QLatin1String(".pps")
                            || k.extensionKey == QLatin1String(".pptx"))) {
                        return Lookalike{onDisk,
                            QStringLiteral("%1: это презентация в формате %2, а учебник "
                                           "открывает только .ppsx; переименование не поможет: "
                                           "откройте её в PowerPoint или LibreOffice Impress и "
                                           "сохраните как демонстрацию PowerPoint (.ppsx) под "
                                           "именем \"%3\"")
                                .arg(there, shown(eExtension), shown(target()))};
                    }
                    break;
                case 4:
                    if (k.extensionKey == QLatin1String(".zip")) {
                        // Comes in the last pass because it opens each ZIP file in the folder.
                        for (const QByteArray& inside : zipEntries(files::join(folder, e)).names) {
                            // Only the last component is compared, so the file is found at any
                            // depth in the archive.
                            const QByteArray last = inside.mid(inside.lastIndexOf('/') + 1);
                            if (looseKey(last) != key)
                                continue;
                            // In the command -j drops the archive's own folders, so that the file
                            // lands directly in the folder given by -d. That folder is written
                            // without its closing slash, or as "." for the root.
                            return Lookalike{onDisk,
                                QStringLiteral("он лежит в архиве \"%1\" (внутри \"%2\"); "
                                               "распакуйте его: unzip -j %3 %4 -d %5")
                                    .arg(shown(onDisk), shown(inside), shellQuoted(onDisk),
                                        shellQuoted(inside),
                                        shellQuoted(folderPrefix.isEmpty()
                                                ? QByteArray(".")
                                                : folderPrefix.chopped(1)))};
                        }
                    }
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

namespace {

const QByteArray kFolders[] = {"1", "Video", "Present"};

// Resolves names the way the textbook does, so a folder counts only if the textbook would find it
// too. The result is from 0 to 3.
int courseFoldersIn(const QByteArray& folder)
{
    int n = 0;
    for (const QByteArray& f : kFolders) {
        const auto resolved = resolveAsTextbook(folder, f);
        n += resolved && files::isDirectory(*resolved) ? 1 : 0;
    }
    return n;
}

// For names inside an archive, where nothing on disk can be resolved, so the loose keys decide.
bool isCourseFolder(const QByteArray& name)
{
    for (const QByteArray& f : kFolders) {
        if (looseKey(name) == looseKey(f))
            return true;
    }
    return false;
}

} // namespace

// Answers with an empty text as soon as one course folder is in place; single missing ones are not
// its concern. Otherwise it looks one level down, then into ZIP files beside, and at last gives
// general advice.
QString misplacedCourse(const QByteArray& root)
{
    if (courseFoldersIn(root) > 0)
        return {};
    const QString here = QStringLiteral("Учебник ищет папки 1, Video и Present прямо в той папке, "
                                        "в которой его запустили, а здесь их нет.");
    QByteArray deeper;
    int best = 0;
    for (const QByteArray& e : folderEntries(root)) {
        const QByteArray path = files::join(root, e);
        if (!files::isDirectory(path))
            continue;
        const int n = courseFoldersIn(path);
        // The strict comparison keeps the first of several equally good folders.
        if (n > best) {
            best = n;
            deeper = e;
        }
    }
    if (best > 0) {
        return QStringLiteral("%1 Материалы курса лежат на одну папку глубже, в \"%2\". "
                              "Запускайте учебник в ней и проверяйте её: textbook3d-check %3 — "
                              "или перенесите её содержимое сюда: mv %4/* %5")
            .arg(here, shown(deeper), shellQuoted(files::join(root, deeper)), shellQuoted(deeper),
                shellQuoted(root));
    }
    for (const QByteArray& e : folderEntries(root)) {
        if (looseKey(splitExtension(e).second) != QLatin1String(".zip"))
            continue;
        const ZipListing listing = zipEntries(files::join(root, e));
        for (const QByteArray& inside : listing.names) {
            const QList<QByteArray> parts = inside.split('/');
            QByteArray top;
            // The size test makes sure the component is a folder: "Video/2.avi" has it at the top,
            // "course/Video/2.avi" below "course", which is then named in the advice. A plain file
            // called "1" does not count.
            if (parts.size() >= 2 && isCourseFolder(parts[0]))
                top = QByteArray();
            else if (parts.size() >= 3 && isCourseFolder(parts[1]))
                top = parts[0];
            else
                continue;
            QString text = QStringLiteral("%1 Материалы курса ещё в архиве \"%2\": распакуйте его "
                                          "(нужен пакет unzip): cd %3 && unzip %4")
                               .arg(here, shown(e), shellQuoted(root), shellQuoted(e));
            if (!top.isEmpty())
                text += QStringLiteral(" — они окажутся в папке \"%1\"; проверьте её: "
                                       "textbook3d-check %2")
                            .arg(shown(top), shellQuoted(files::join(root, top)));
            else
                text += QStringLiteral(" — и проверьте папку снова");
            return text;
        }
    }
    return QStringLiteral("%1 Это не папка с материалами курса: укажите ту, в которой лежат папки "
                          "1, Video и Present: textbook3d-check ПАПКА")
        .arg(here);
}

// Follows the path by which a slide show gets opened: xdg-mime must exist, the file must have a
// type, and that type must have a default program. Empty text means that a program is assigned.
// The sample is optional; without it the registered .ppsx type is used.
QString slideShowProgramProblem(const QByteArray& sample)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return QStringLiteral("презентации открыть нечем: нет программы xdg-mime, через которую "
                              "учебник их открывает; установите: sudo apt-get install xdg-utils");
    // Gives the trimmed standard output, with error messages kept apart so that they cannot pass
    // for an answer. A program that fails to start or takes over 15 seconds gives an empty text.
    const auto query = [&](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(xdgMime, args);
        if (!p.waitForFinished(15000)) {
            p.kill();
            // Waits for the killed process to go, because a QProcess should not be destroyed while
            // its program runs.
            p.waitForFinished();
            return QString();
        }
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    QString type
        = QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.slideshow");
    // Without a desktop environment the open action types a file by its contents.
    if (!sample.isEmpty() && files::isValidUtf8(sample)) {
        // Whatever follows a semicolon, such as a charset, is cut off, since the default program
        // is looked up by the bare type.
        const QString byContents = query(
            {QStringLiteral("query"), QStringLiteral("filetype"), QString::fromUtf8(sample)})
                                       .section(QLatin1Char(';'), 0, 0)
                                       .trimmed();
        // Only an answer shaped like a type replaces the standard one; an empty or odd reply
        // leaves it in place.
        if (byContents.contains(QLatin1Char('/')))
            type = byContents;
    }
    if (!query({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty())
        return {};
    // Default programs are set for each user, so the message names the account; one without a
    // passwd entry is shown by its number.
    const passwd* user = ::getpwuid(::geteuid());
    return QStringLiteral("презентации открыть нечем: для пользователя %1 не назначена программа "
                          "для файлов .ppsx (тип %2); установите LibreOffice Impress: "
                          "sudo apt-get install libreoffice-impress")
        .arg(user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid()), type);
}

// Judges by one marker plugin file for each package, looked for in GStreamer's plugin folders, and
// does not load anything. Names are returned as apt knows them.
QStringList missingDecoderPackages()
{
    QStringList dirs;
    const auto add = [&](const char* variable) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            dirs += value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        return !value.isEmpty();
    };
    // The first of the two variables that is set replaces the standard folders, and the second is
    // then not consulted. With neither set, the folder fixed at build time and the user's own are
    // searched.
    if (!add("GST_PLUGIN_SYSTEM_PATH_1_0") && !add("GST_PLUGIN_SYSTEM_PATH")) {
        dirs << QStringLiteral(TEXTBOOK_GST_PLUGIN_DIR)
             << QDir::homePath() + QStringLiteral("/.local/share/gstreamer-1.0/plugins");
    }
    // These two add to the folders above rather than replace them.
    add("GST_PLUGIN_PATH_1_0");
    add("GST_PLUGIN_PATH");
    // One plugin of each package that a course's clips need.
    const std::pair<const char*, const char*> markers[] = {
        {"gstreamer1.0-libav", "libgstlibav.so"},
        {"gstreamer1.0-plugins-good", "libgstavi.so"},
        {"gstreamer1.0-plugins-bad", "libgstvideoparsersbad.so"},
    };
    QStringList missing;
    for (const auto& [package, plugin] : markers) {
        const auto file = QLatin1String(plugin);
        const bool found = std::any_of(dirs.begin(), dirs.end(),
            [&](const QString& d) { return QFile::exists(d + QLatin1Char('/') + file); });
        if (!found)
            missing << QLatin1String(package);
    }
    return missing;
}

namespace {

// The media layer names a missing decoder only in a warning; the error that follows (if
// any) just says the stream failed.
QStringList* g_decoderWarnings = nullptr;

// While installed, this takes Qt's messages for the whole process: missing decoders are collected,
// fatal errors printed and the rest dropped, so that the report stays readable.
void collectDecoderWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt ends the program after a fatal message, so this is the last chance to show its reason.
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    // Compares the 13 characters of the prefix, so subcategories match as well. A message may have
    // no category.
    const bool media = context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0;
    if (media && g_decoderWarnings && text.contains(QLatin1String("No decoder available")))
        g_decoderWarnings->append(text);
}

// "No decoder available for type 'video/x-avi-unknown, fourcc=(int)1364873562'." becomes
// "нет декодера видео (video/x-avi-unknown, кодек ZQZQ)": the type and the fields that name
// the codec, of a description that also lists sizes, rates and codec data.
QString describeDecoderWarning(QString text)
{
    // Quotes go first, so that the patterns need not allow for them.
    text.remove(QLatin1Char('"'));
    static const QRegularExpression type(QStringLiteral("No decoder available for type '([^']*)'"));
    const QRegularExpressionMatch m = type.match(text);
    if (!m.hasMatch())
        return QStringLiteral("нет декодера (%1)").arg(text);
    const QStringList fields = m.captured(1).split(QStringLiteral(", "));
    QStringList shownFields{fields.first()};
    // Accepts a GStreamer type prefix such as "(int)" and whole numbers only; sizes, rates and
    // codec data fail the match and are left out.
    static const QRegularExpression field(
        QStringLiteral("^(fourcc|codec_id|[a-z]*version|layer)=(?:\\([a-z]+\\))?(-?\\d+)$"));
    for (const QString& f : fields.mid(1)) {
        const QRegularExpressionMatch fm = field.match(f);
        if (!fm.hasMatch())
            continue;
        const QString name = fm.captured(1);
        const qint64 value = fm.captured(2).toLongLong();
        if (name == QLatin1String("fourcc")) {
            QString letters;
            for (int i = 0; i < 4; ++i) {
                // The first letter is in the lowest byte: 1364873562 is 0x515A515A, which reads 5A
                // 51 5A 51, "ZQZQ". The cast to unsigned keeps negative values right, and
                // unprintable bytes become "?".
                const char c = char((quint32(value) >> (8 * i)) & 0xff);
                letters += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
            }
            shownFields << QStringLiteral("кодек ") + letters;
        } else if (name == QLatin1String("codec_id")) {
            // Padded to four hex digits: 353 is shown as 0x0161.
            shownFields << QStringLiteral("формат 0x%1").arg(value, 4, 16, QLatin1Char('0'));
        } else {
            shownFields << name + QLatin1Char('=') + QString::number(value);
        }
    }
    const bool audio = fields.first().startsWith(QLatin1String("audio/"));
    QString result = QStringLiteral("нет декодера %1 (%2)")
                         .arg(audio ? QStringLiteral("звука") : QStringLiteral("видео"),
                             shownFields.join(QStringLiteral(", ")));
    // A type GStreamer names has a decoder in one of its plugin packages, unless those are all
    // here; an unknown one has none anywhere.
    const QString recode = QStringLiteral("ролик нужно перекодировать, например в MPEG-4 (Xvid) "
                                          "со звуком MP3");
    const QStringList missing = missingDecoderPackages();
    // The order matters: for an unknown codec, advice to install packages would be useless even
    // when some are missing.
    if (fields.first().endsWith(QLatin1String("-unknown")))
        result += QStringLiteral(": кодек неизвестен, ") + recode;
    else if (!missing.isEmpty())
        result += QStringLiteral(": установите %1 %2: sudo apt-get install %3")
                      .arg(missing.size() == 1 ? QStringLiteral("пакет") : QStringLiteral("пакеты"),
                          missing.join(QStringLiteral(", ")), missing.join(QLatin1Char(' ')));
    else
        result += QStringLiteral(": декодеры GStreamer (gstreamer1.0-libav, -plugins-good, "
                                 "-plugins-bad) установлены, но этот формат ни один из них не "
                                 "воспроизводит (или он отключён); ")
            + recode;
    return result;
}

// GStreamer's texts, as the media layer passes them on, in Russian first.
QString mediaError(const QString& text)
{
    static const std::pair<const char*, const char*> known[] = {
        {"Could not determine type of stream", "формат файла не распознан"},
        {"Resource not found", "файл не найден"},
        {"Internal data stream error", "поток данных прерван"},
        {"Could not open resource for reading", "файл не открывается для чтения"},
        {"Could not read from resource", "файл не читается"},
        {"Could not demultiplex stream", "файл не разбирается на дорожки"},
        {"Could not decode stream", "поток не декодируется"},
    };
    if (text.isEmpty())
        return QStringLiteral("ошибка воспроизведения");
    // The first phrase contained in the text decides. The English original is kept in brackets,
    // and an unknown text is shown as it came.
    for (const auto& [english, russian] : known) {
        if (text.contains(QLatin1String(english)))
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(russian), text);
    }
    return QStringLiteral("ошибка воспроизведения (%1)").arg(text);
}

// A copy cut short, by the rule the video screen refuses it by: the media layer would play
// such a file up to the cut without complaint. And a header whose picture has no size or
// no bits, which would show nothing.
std::optional<Finding> brokenHeader(const QByteArray& path)
{
    const platform::AviHeader avi = platform::readAviHeader(path.toStdString());
    if (avi.cutOff()) {
        // Both sizes can be named only when the header promises more than the file holds;
        // otherwise the header itself breaks off.
        if (avi.declaredSize > avi.fileSize)
            return Finding{Status::Broken,
                QStringLiteral("файл обрезан: в нём %1 байт, а по его заголовку должно быть %2")
                    .arg(qulonglong(avi.fileSize))
                    .arg(qulonglong(avi.declaredSize))};
        return Finding{Status::Broken,
            QStringLiteral("файл обрезан: его заголовок кончается раньше, чем описание дорожек")};
    }
    if (const platform::AviStream* picture = avi.emptyPicture())
        return Finding{Status::Broken,
            picture->bitCount == 0
                ? QStringLiteral("в заголовке у видео 0 бит на точку: показать нечего; возьмите "
                                 "ролик с исходного носителя заново")
                : QStringLiteral("в заголовке размер кадра %1 × %2: показать нечего; возьмите "
                                 "ролик с исходного носителя заново")
                      .arg(picture->width)
                      .arg(picture->height)};
    return std::nullopt;
}

QString minutesAndSeconds(qint64 ms)
{
    // Rounds to the nearest second: 59600 ms gives "1:00". Minutes are not carried into hours, so
    // an hour reads "60:00".
    const qint64 s = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Installs the collecting handler and remembers the one before it, which the destructor puts back.
// The timeout is for each stage of probe(), so one clip can take up to three times as long.
ClipProbe::ClipProbe(std::chrono::milliseconds stageTimeout)
    : m_timeout(stageTimeout)
    , m_previousHandler(qInstallMessageHandler(collectDecoderWarnings))
{
}

ClipProbe::~ClipProbe()
{
    qInstallMessageHandler(m_previousHandler);
}

// Takes a clip through its stages: header, loading, first picture, end. The first one that fails
// or times out gives the answer, and a clip that passes returns its length as text. It runs event
// loops of its own, so the application object must exist.
Finding ClipProbe::probe(const QByteArray& path)
{
    if (std::optional<Finding> broken = brokenHeader(path))
        return *broken;

    QStringList decoderWarnings;
    // The list outlives the pointer to it: Reset, declared later, is destroyed first. The layer
    // goes earlier still, so warnings given while it shuts down have somewhere to go.
    g_decoderWarnings = &decoderWarnings;
    struct Reset {
        ~Reset() { g_decoderWarnings = nullptr; }
    } reset;

    // The textbook's own media layer, with its guards and mends: a clip passes here exactly
    // when the video screen can play it.
    platform::QtMediaLayer layer;
    QVideoSink* sink = layer.picture()->videoSink();

    bool loaded = false;
    bool errored = false;
    bool ended = false;
    int frames = 0;
    // The connections end with this object, before the counters they write go.
    QObject listening;
    QObject::connect(&layer, &platform::MediaLayer::loaded, &listening, [&] { loaded = true; });
    QObject::connect(&layer, &platform::MediaLayer::failed, &listening, [&] { errored = true; });
    QObject::connect(&layer, &platform::MediaLayer::finished, &listening, [&] { ended = true; });
    if (sink)
        QObject::connect(sink, &QVideoSink::videoFrameChanged, &listening,
            [count = &frames](const QVideoFrame& frame) {
                // Empty frames are not pictures and must not count as playback.
                if (frame.isValid())
                    ++*count;
            });

    // A stream without a decoder is left out and the rest plays (a picture without sound),
    // so a missing decoder counts as a failure even when no error follows.
    const auto failed = [&] { return errored || !decoderWarnings.isEmpty(); };
    // Waits until done() holds or the clip fails; false when neither happens in time.
    const auto waitUntil = [&](auto done) {
        // The signal may have come during the call just made, in which case no loop is needed.
        if (done() || failed())
            return true;
        QEventLoop loop;
        QTimer poll;
        // Polls because a decoder warning arrives through the message handler and sends no signal
        // that could end the loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done() || failed())
                loop.quit();
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        poll.start(20);
        limit.start(m_timeout);
        loop.exec();
        // Asked again, because the loop ends in the same way on success, failure and timeout.
        return done() || failed();
    };
    const auto failure = [&] {
        const QString& error = layer.failureText();
        // A decoder warning says more than the stream error it leads to, so it goes first and the
        // error follows in brackets.
        QString text = decoderWarnings.isEmpty() ? mediaError(error)
                                                 : describeDecoderWarning(decoderWarnings.first());
        if (!decoderWarnings.isEmpty() && !error.isEmpty())
            text += QStringLiteral(" [%1]").arg(mediaError(error));
        return Finding{Status::Broken, QStringLiteral("не воспроизводится: %1").arg(text)};
    };
    const auto timedOut = [&](const QString& what) {
        return Finding{Status::Broken,
            QStringLiteral("не воспроизводится: %1 за %2 с")
                .arg(what)
                .arg(double(m_timeout.count()) / 1000.0)};
    };

    // Called after the connections are made, so that no early signal is lost.
    layer.load(QFile::decodeName(path));
    const bool opened = waitUntil([&] { return loaded; });
    // Has to be asked before the result of the wait, which is true for a failure as well; the
    // later stages keep this order.
    if (failed())
        return failure();
    if (!opened)
        return timedOut(QStringLiteral("файл не открылся"));
    // Read once loading has finished; both the seek and the reported length use it.
    const qint64 duration = layer.duration();

    layer.play();
    // Without a picture, sound that has started is as far as this stage can get.
    const bool started = waitUntil(
        [&] { return frames > 0 || ended || (!layer.hasVideo() && layer.position() > 0); });
    if (failed())
        return failure();
    if (!started)
        return timedOut(QStringLiteral("не показан ни один кадр"));
    // Reached when the clip ended without a picture or has sound alone; hasVideo() tells which.
    if (frames == 0)
        return {Status::Broken,
            layer.hasVideo() ? QStringLiteral("не воспроизводится: не показан ни один кадр")
                             : QStringLiteral("в файле нет видео")};

    if (!ended) {
        // Jumps to the last second instead of playing the whole clip: one of 90000 ms goes on from
        // 89000. Clips of a second or less simply play out.
        if (duration > 1000)
            layer.seek(duration - 1000);
        const bool reachedEnd = waitUntil([&] { return ended; });
        if (failed())
            return failure();
        if (!reachedEnd)
            return timedOut(QStringLiteral("не доиграл до конца"));
    }
    return {Status::Ok, minutesAndSeconds(duration)};
}

} // namespace checker
