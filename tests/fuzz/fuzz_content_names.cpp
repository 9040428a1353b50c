// Names resolved as the views resolve them, on a small course folder made once: any path a
// page may give, %-encoded or not, windows-1251 or UTF-8, finds a file under the folder or
// nothing.
#include "files/ContentNames.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void touch(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

// 1/ with names in both cases, in UTF-8 and in windows-1251, a link back to the folder
// itself in two spellings, and a link out of it.
QByteArray makeCourse()
{
    char pattern[] = "/tmp/textbook-fuzz-names-XXXXXX";
    if (!::mkdtemp(pattern))
        std::abort();
    QByteArray root(pattern);
    ::mkdir((root + "/1").constData(), 0755);
    ::mkdir((root + "/Video").constData(), 0755);
    ::mkdir((root + "/1/Sub").constData(), 0755);
    for (const char* name : {"/1/lab1.htm", "/1/LAB1.HTM", "/1/Str.Vzl.htm", "/Video/2 .avi",
             "/1/\xd0\x9b\xd0\xb5\xd0\xba\xd1\x86\xd0\xb8\xd1\x8f.htm", "/1/\xcb\xe5\xea.htm",
             "/1/Sub/t1.htm"})
        touch(root + name);
    (void)::symlink(".", (root + "/1/loop").constData());
    (void)::symlink(".", (root + "/1/LOOP").constData());
    (void)::symlink("/etc", (root + "/1/out").constData());
    return root;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray root = makeCourse();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.contains('\0'))
        return 0;
    for (const auto& found :
        {files::resolveContentPath(root, bytes), files::resolveEncodedPath(root, bytes)}) {
        if (found && !(*found == root || found->startsWith(root + '/')))
            std::abort();
    }
    (void)files::isInside(root, root + '/' + bytes);
    (void)files::textPath(bytes);
    (void)files::localPath(files::fileUrl('/' + bytes));
    return 0;
}
