#include "files/CodeBuffers.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace files {

namespace {
// ORC takes 64 KiB at a time; the margin keeps room for whatever else fills the disk.
constexpr unsigned long long NeededBytes = 16ull << 20;

bool isSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

bool hasRoom(const std::string& dir)
{
    struct statvfs fs { };
    return statvfs(dir.c_str(), &fs) == 0
        && static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize >= NeededBytes;
}

// Ours alone: a real folder (no link), owned by us, closed to everybody else.
bool isPrivate(const std::string& dir)
{
    struct stat st { };
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
        && (st.st_mode & 077) == 0 && access(dir.c_str(), W_OK | X_OK) == 0;
}

// The same folder for every start of this user, made if it is missing, so that every copy
// of the program (and anything that looks for its runtime folder) finds the same one; empty
// when a folder of that name is not ours.
std::string privateFolder(const std::string& base)
{
    std::string dir = base + "/textbook3d-runtime-" + std::to_string(geteuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivate(dir) ? dir : std::string();
}
} // namespace

void prepareCodeBuffers()
{
    if (isSet("XDG_RUNTIME_DIR") || isSet("ORC_CODE"))
        return;
    std::string base = isSet("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (hasRoom(base)) {
        const std::string dir = privateFolder(base);
        if (!dir.empty() && hasRoom(dir)) {
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
            return;
        }
    }
    setenv("ORC_CODE", "backup", 0);
}

} // namespace files
