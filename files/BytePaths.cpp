/*
 * Wraps the POSIX file calls so that names pass through as raw bytes and a failed call reads as
 * false or an empty list. No state is kept between calls.
 */
#include "files/BytePaths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace files {

bool exists(const QByteArray& path)
{
    struct stat st { };
    // A dangling link counts as missing, because stat() looks at its target.
    return ::stat(path.constData(), &st) == 0;
}

bool isDirectory(const QByteArray& path)
{
    struct stat st { };
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray join(const QByteArray& folder, const QByteArray& name)
{
    // A folder of "/" already ends in the separator, so "a" gives "/a".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

std::vector<QByteArray> sortedEntries(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // QByteArray compares as unsigned bytes.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace files
