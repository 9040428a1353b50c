// The checker's readers on a file of any bytes (what it holds, a ZIP's table of contents),
// and the way it shows and quotes names of any bytes: never a control character raw.
#include "checker/Check.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {
bool holdsControl(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (holdsControl(checker::shown(bytes)) || holdsControl(checker::shellQuoted(bytes)))
        std::abort();

    // The same bytes as a file, read through its name as the checker reads a course's.
    static const int fd = ::memfd_create("course-file", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    (void)checker::sniff(path);
    (void)checker::zipEntries(path);
    (void)checker::checkPage(path);
    (void)checker::checkClipKind(path);
    (void)checker::checkSlideShow(path);
    return 0;
}
