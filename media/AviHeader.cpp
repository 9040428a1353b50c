/*
 * Walks the chunks at the start of a RIFF file and gathers what its stream headers say.
 * readAviHeader loads up to 1 MiB, parseAviHeader looks there for the "hdrl" list, and readStream
 * takes each "strl" list inside it. A walk that stops early still returns what it had gathered;
 * riff and headerComplete tell how far it came. The file's full size is passed apart from the
 * bytes, which may be only its beginning.
 */
#include "media/AviHeader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
uint32_t u32(const std::string& b, uint64_t at)
{
    // Compared by subtraction once `at` is known to lie within the bytes, so no sum can wrap. A
    // word that would run past the end reads as 0.
    if (at > b.size() || b.size() - at < 4)
        return 0;
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8
        | uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, uint64_t at)
{
    if (at > b.size() || b.size() - at < 2)
        return 0;
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
bool is(const std::string& b, uint64_t at, const char* id)
{
    return at <= b.size() && b.size() - at >= 4 && b.compare(at, 4, id, 4) == 0;
}

// Every size below is a file's word: it is taken in 64 bits, checked against what was read,
// and each step moves forward by at least a chunk's own 8 bytes, whatever the sizes say.
uint64_t next(uint64_t data, uint32_t size)
{
    // A chunk of odd size is followed by a padding byte its size does not count: data at 20 with
    // size 5 leads to 26.
    return data + size + (size & 1u);
}

// One "strl" list: its stream header and format.
AviStream readStream(const std::string& b, uint64_t at, uint64_t end)
{
    AviStream s;
    while (at + 8 <= end) {
        const uint32_t size = u32(b, at + 4);
        const uint64_t data = at + 8;
        // A chunk that overruns its list ends the walk; the fields already filled are kept.
        if (data + size > end)
            break;
        if (is(b, at, "strh") && size >= 8) {
            s.type = b.substr(data, 4);
            s.handler = b.substr(data + 4, 4);
        } else if (is(b, at, "strf")) {
            // The layout of "strf" depends on the type found in "strh", so a format chunk that
            // comes before its stream header is passed over. A picture's format needs the 40 bytes
            // of a BITMAPINFOHEADER.
            if (s.type == "vids" && size >= 40) {
                s.width = int32_t(u32(b, data + 4));
                s.height = int32_t(u32(b, data + 8));
                s.bitCount = u16(b, data + 14);
                s.format = u32(b, data + 16);
                const uint64_t headerSize = u32(b, data);
                uint64_t colours = u32(b, data + 32);
                // A colour count of 0 means a full table for the depth: 16 entries at 4 bits, 256
                // at 8. The loop below also stops at 256 entries and at the chunk's end, however
                // many the file claims.
                if (s.bitCount >= 1 && s.bitCount <= 8 && colours == 0)
                    colours = uint64_t{1} << s.bitCount;
                for (uint64_t i = 0; s.bitCount >= 1 && s.bitCount <= 8 && i < colours && i < 256;
                     ++i) {
                    const uint64_t entry = data + headerSize + 4 * i;
                    if (entry + 4 > data + size)
                        break;
                    s.palette.push_back(u32(b, entry));
                }
            } else if (s.type == "auds" && size >= 2) {
                s.format = u16(b, data);
            }
        }
        at = next(data, size);
    }
    return s;
}
} // namespace

std::string fourCC(uint32_t code)
{
    std::string s;
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        // The lowest byte is the first character: 0x44495658 gives "XVID". Trailing spaces are
        // dropped later, and a code of four spaces, left empty by that, is written as 0x20202020.
        const char c = char((code >> (8 * i)) & 0xff);
        printable = printable && c >= 0x20 && c < 0x7f;
        s += c;
    }
    if (printable) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        if (!s.empty())
            return s;
    }
    static const char* digits = "0123456789ABCDEF";
    std::string hex = "0x";
    for (int i = 28; i >= 0; i -= 4)
        hex += digits[(code >> i) & 0xf];
    return hex;
}

AviHeader parseAviHeader(const std::string& b, uint64_t fileSize)
{
    AviHeader h;
    h.fileSize = fileSize;
    if (b.size() < 12 || !is(b, 0, "RIFF") || !is(b, 8, "AVI "))
        return h;
    h.riff = true;
    // The RIFF size leaves out its own 8 bytes of id and size; adding them makes it comparable
    // with the file's size: 1000 becomes 1008.
    h.declaredSize = uint64_t(u32(b, 4)) + 8;
    // The header list comes first; the streams' lists are inside it.
    const uint64_t bytes = b.size();
    uint64_t at = 12;
    while (at + 12 <= bytes) {
        const uint32_t size = u32(b, at + 4);
        if (is(b, at, "LIST") && is(b, at + 8, "hdrl")) {
            const uint64_t end = at + 8 + size;
            // The list runs past the bytes at hand, so headerComplete stays false and cutOff()
            // answers true.
            if (end > bytes)
                return h;
            uint64_t in = at + 12;
            while (in + 8 <= end) {
                const uint32_t part = u32(b, in + 4);
                if (in + 8 + part > end)
                    return h;
                if (is(b, in, "LIST") && part >= 4 && is(b, in + 8, "strl"))
                    h.streams.push_back(readStream(b, in + 12, in + 8 + part));
                in = next(in + 8, part);
            }
            h.headerComplete = true;
            return h;
        }
        at = next(at + 8, size);
    }
    return h;
}

AviHeader readAviHeader(const std::string& path)
{
    // Only a regular file: a pipe or a device would block or never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct stat st { };
    // Asked of the open descriptor, not of the path, so the answer is about the very file that is
    // read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    const auto size = uint64_t(st.st_size);
    // The header list of any real clip fits well within this.
    std::string bytes(size_t(std::min<uint64_t>(size, 1 << 20)), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        // One read may bring less than was asked for, hence the loop. An interrupted call is
        // repeated; an error or the file's end keeps what has arrived.
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    // Drops the unread zero filling, which the parser would otherwise take for the file's content.
    bytes.resize(got);
    return parseAviHeader(bytes, size);
}

} // namespace platform
