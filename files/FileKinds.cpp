#include "files/FileKinds.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

using namespace std::string_view_literals;

QByteArray extension(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    if (dot <= slash + 1) // none, or a hidden file's leading dot
        return {};
    return path.mid(dot + 1).toLower();
}

const QSet<QByteArray>& pageExtensions()
{
    // clang-format off
    static const QSet<QByteArray> s{
        "htm", "html", "shtml", "xhtml", "xht", "mht", "mhtml", "xml", "svg", "txt", "text",
        "css", "json", "png", "jpg", "jpeg", "jpe", "gif", "bmp", "webp", "ico",
    };
    // clang-format on
    return s;
}

// Bytes a file of a type starts with: `bytes` at `offset`.
struct Mark {
    qsizetype offset;
    std::string_view bytes;
};

constexpr Mark kOle{0, "\xD0\xCF\x11\xE0"sv};
constexpr Mark kZip{0, "PK\x03\x04"sv};
constexpr Mark kEmptyZip{0, "PK\x05\x06"sv};
constexpr Mark kSpannedZip{0, "PK\x07\x08"sv};
constexpr Mark kIsoMedia{4, "ftyp"sv};
constexpr Mark kRiff{0, "RIFF"sv};
constexpr Mark kOgg{0, "OggS"sv};
constexpr Mark kMatroska{0, "\x1A\x45\xDF\xA3"sv};
constexpr Mark kAsf{0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11"sv};
constexpr Mark kMpegPack{0, "\x00\x00\x01\xBA"sv};
constexpr Mark kMpegVideo{0, "\x00\x00\x01\xB3"sv};

// The documents, pictures, sounds, videos and archives the desktop may open, each with
// what its bytes start with; a type of several spellings has a row for each. `also`, where
// there is one, must be there too.
struct Allowed {
    std::string_view extension;
    Mark mark;
    Mark also = {};
};

// clang-format off
constexpr std::array kAllowed{
    // Documents: Word, Excel and PowerPoint of both generations (without macros),
    // OpenDocument, RTF, DjVu, e-books.
    Allowed{"doc"sv, kOle}, Allowed{"xls"sv, kOle}, Allowed{"ppt"sv, kOle}, Allowed{"pps"sv, kOle},
    Allowed{"docx"sv, kZip}, Allowed{"xlsx"sv, kZip}, Allowed{"pptx"sv, kZip},
    Allowed{"ppsx"sv, kZip}, Allowed{"odt"sv, kZip}, Allowed{"ods"sv, kZip},
    Allowed{"odp"sv, kZip}, Allowed{"odg"sv, kZip}, Allowed{"epub"sv, kZip},
    Allowed{"xps"sv, kZip}, Allowed{"rtf"sv, {0, "{\\rtf"sv}},
    Allowed{"djvu"sv, {0, "AT&T"sv}}, Allowed{"djv"sv, {0, "AT&T"sv}},
    // Word itself saved RTF under .doc, and a .docx renamed to .doc opens as one: both are
    // still documents, whatever the generation the name says.
    Allowed{"doc"sv, {0, "{\\rtf"sv}}, Allowed{"doc"sv, kZip},
    // Pictures the view does not show itself.
    Allowed{"tif"sv, {0, "II*\0"sv}}, Allowed{"tif"sv, {0, "MM\0*"sv}},
    Allowed{"tiff"sv, {0, "II*\0"sv}}, Allowed{"tiff"sv, {0, "MM\0*"sv}},
    Allowed{"psd"sv, {0, "8BPS"sv}}, Allowed{"xcf"sv, {0, "gimp xcf"sv}},
    Allowed{"heic"sv, kIsoMedia}, Allowed{"heif"sv, kIsoMedia}, Allowed{"avif"sv, kIsoMedia},
    // Sounds.
    Allowed{"mp3"sv, {0, "ID3"sv}}, Allowed{"mp3"sv, {0, "\xFF\xFB"sv}},
    Allowed{"mp3"sv, {0, "\xFF\xF3"sv}}, Allowed{"mp3"sv, {0, "\xFF\xF2"sv}},
    Allowed{"wav"sv, kRiff, {8, "WAVE"sv}}, Allowed{"ogg"sv, kOgg}, Allowed{"oga"sv, kOgg},
    Allowed{"opus"sv, kOgg}, Allowed{"flac"sv, {0, "fLaC"sv}}, Allowed{"m4a"sv, kIsoMedia},
    Allowed{"wma"sv, kAsf}, Allowed{"mid"sv, {0, "MThd"sv}}, Allowed{"midi"sv, {0, "MThd"sv}},
    // Videos.
    Allowed{"avi"sv, kRiff, {8, "AVI "sv}}, Allowed{"mp4"sv, kIsoMedia},
    Allowed{"m4v"sv, kIsoMedia}, Allowed{"mov"sv, kIsoMedia}, Allowed{"mov"sv, {4, "moov"sv}},
    Allowed{"mov"sv, {4, "mdat"sv}}, Allowed{"mov"sv, {4, "wide"sv}},
    Allowed{"mov"sv, {4, "free"sv}}, Allowed{"3gp"sv, kIsoMedia}, Allowed{"mkv"sv, kMatroska},
    Allowed{"webm"sv, kMatroska}, Allowed{"wmv"sv, kAsf}, Allowed{"asf"sv, kAsf},
    Allowed{"mpg"sv, kMpegPack}, Allowed{"mpg"sv, kMpegVideo}, Allowed{"mpeg"sv, kMpegPack},
    Allowed{"mpeg"sv, kMpegVideo}, Allowed{"flv"sv, {0, "FLV"sv}}, Allowed{"ogv"sv, kOgg},
    // Archives.
    Allowed{"zip"sv, kZip}, Allowed{"zip"sv, kEmptyZip}, Allowed{"zip"sv, kSpannedZip},
    Allowed{"rar"sv, {0, "Rar!\x1A\x07"sv}}, Allowed{"7z"sv, {0, "7z\xBC\xAF\x27\x1C"sv}},
    Allowed{"gz"sv, {0, "\x1F\x8B"sv}}, Allowed{"tgz"sv, {0, "\x1F\x8B"sv}},
    Allowed{"bz2"sv, {0, "BZh"sv}}, Allowed{"xz"sv, {0, "\xFD" "7zXZ\0"sv}},
    Allowed{"tar"sv, {257, "ustar"sv}},
};
// clang-format on

// Enough for every mark above.
constexpr qsizetype kHeadSize = 512;

QByteArray head(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st;
    QByteArray bytes;
    // Only a regular file is read: a pipe or a device could keep the read waiting.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(kHeadSize);
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? n : 0);
    }
    ::close(fd);
    return bytes;
}

bool isDirectory(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool has(const QByteArray& bytes, const Mark& m)
{
    return bytes.size() >= m.offset + qsizetype(m.bytes.size())
        && std::string_view(bytes.constData() + m.offset, m.bytes.size()) == m.bytes;
}

// A desktop entry's first group, after the blank and comment lines it may start with.
bool isDesktopEntry(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.isEmpty() && !l.startsWith('#'))
            return l.startsWith("[Desktop Entry]");
    }
    return false;
}

// A program under any name: an ELF image, a script, a Windows program, a desktop entry.
bool isProgram(const QByteArray& start)
{
    return start.startsWith("\x7f"
                            "ELF")
        || start.startsWith("#!") || start.startsWith("MZ") || isDesktopEntry(start);
}

} // namespace

FileKind fileKind(const QByteArray& path)
{
    if (isDirectory(path))
        return FileKind::Page;
    const QByteArray start = head(path);
    if (isProgram(start))
        return FileKind::Refused;
    const QByteArray ext = extension(path);
    if (pageExtensions().contains(ext))
        return FileKind::Page;
    if (ext == "pdf")
        return FileKind::Pdf;
    const std::string_view name(ext.constData(), size_t(ext.size()));
    const bool document = std::any_of(kAllowed.begin(), kAllowed.end(), [&](const Allowed& a) {
        return a.extension == name && has(start, a.mark) && has(start, a.also);
    });
    return document ? FileKind::Document : FileKind::Refused;
}

bool embedsDemonstration(const QByteArray& html)
{
    static const char* const marks[] = {
        "d27cdb6e-ae6d-11cf-96b8-444553540000", // Flash
        "86a88967-7a20-11d2-8eda-00600818edb1", // Cortona
        "shockwave-flash",
        "x-world/x-vrml",
        "model/vrml",
        "model/x3d",
        ".swf",
        ".wrl",
        ".wrz",
        ".x3d",
    };
    // An <object> reaches to its end, where its <param>s name the movie; an <embed> is its
    // tag alone. Bounded, so that a broken page costs no more than its length.
    constexpr qsizetype kObjectSpan = 4096;
    const QByteArray lower = html.toLower();
    for (const char* tag : {"<object", "<embed"}) {
        const bool object = qstrcmp(tag, "<object") == 0;
        for (qsizetype at = lower.indexOf(tag); at >= 0; at = lower.indexOf(tag, at + 1)) {
            qsizetype end = lower.indexOf(object ? "</object" : ">", at);
            if (end < 0 || end - at > kObjectSpan)
                end = std::min(lower.size(), at + kObjectSpan);
            const QByteArrayView span = QByteArrayView(lower).sliced(at, end - at);
            for (const char* mark : marks)
                if (span.contains(mark))
                    return true;
        }
    }
    return false;
}

} // namespace files
