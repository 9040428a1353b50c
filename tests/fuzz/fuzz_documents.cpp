// The slide shows the search reads and the notice of a slide show's web export, of any bytes:
// the bytes are the package (or the page) itself.
#include "files/SlideExport.h"
#include "search/DocumentText.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
// One file, written over for each input: the reader takes a path.
const QByteArray& showPath()
{
    static const QByteArray path = [] {
        char pattern[] = "/tmp/textbook-fuzz-show-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0)
            std::abort();
        ::close(fd);
        return QByteArray(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)files::slideExportSlides(bytes);
    const int fd = ::open(showPath().constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            std::abort();
        done += n;
    }
    ::close(fd);
    (void)search::slideShowText(QString::fromLocal8Bit(showPath()));
    return 0;
}
