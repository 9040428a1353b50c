#include "files/ContentNames.h"

#include "files/BytePaths.h"
#include "files/NameReadings.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace files {

namespace {
// Off by default: QT_LOGGING_RULES='textbook.*=true' shows what a course met.
Q_LOGGING_CATEGORY(lcContent, "textbook.content", QtCriticalMsg)

// A folder's entries as the resolver matches them, each key with its entries in byte order,
// the order the file system's names sort in: by their case-folded names (entries that are
// not UTF-8 fold to nothing and match only so), and by the names a damaged entry reads as,
// undamaged.
struct Listing {
    QHash<QString, std::vector<QByteArray>> folded;
    QHash<QString, std::vector<QByteArray>> undamaged;
};

// Folding needs text, so a name that is not UTF-8 has no folded form and can match only byte for
// byte.
std::optional<QString> folded(const QByteArray& name)
{
    if (!isValidUtf8(name))
        return std::nullopt;
    return QString::fromUtf8(name).toCaseFolded();
}

std::shared_ptr<const Listing> readListing(const QByteArray& folder)
{
    auto listing = std::make_shared<Listing>();
    for (const QByteArray& name : sortedEntries(folder)) {
        if (const std::optional<QString> key = folded(name))
            listing->folded[*key].push_back(name);
        // The keys damageOf() matches an entry by, each once.
        QSet<QString> keys;
        if (isValidUtf8(name))
            keys.insert(nameKey(QString::fromUtf8(name)));
        for (const NameReading& r : undamagedReadings(name))
            keys.insert(nameKey(r.name));
        for (const QString& key : keys)
            listing->undamaged[key].push_back(name);
    }
    return listing;
}

// Each folder is listed once, whoever asks (the views on the web engine's thread, the index
// on its own): a course that names 20,000 files in another letter case would else have its
// folder read, sorted and folded again for every one. A folder whose entries have changed
// since (its modification time tells) is read again.
std::shared_ptr<const Listing> listing(const QByteArray& folder, const struct stat& st)
{
    struct Kept {
        dev_t device;
        ino_t inode;
        timespec modified;
        std::shared_ptr<const Listing> entries;
    };
    const auto current = [&](const Kept& k) {
        return k.device == st.st_dev && k.inode == st.st_ino
            && k.modified.tv_sec == st.st_mtim.tv_sec && k.modified.tv_nsec == st.st_mtim.tv_nsec;
    };
    // A folder changed in the last seconds may change again within its time's granularity
    // (two seconds on a FAT stick): it is read afresh until it has been still for longer.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec < 3)
        return readListing(folder);
    static QMutex lock;
    static QHash<QByteArray, Kept> listings;
    {
        const QMutexLocker locked(&lock);
        if (const auto found = listings.constFind(folder);
            found != listings.constEnd() && current(*found))
            return found->entries;
    }
    std::shared_ptr<const Listing> read = readListing(folder);
    const QMutexLocker locked(&lock);
    listings.insert(folder, Kept{st.st_dev, st.st_ino, st.st_mtim, read});
    return read;
}

// A folder as the file system knows it, whatever the path it was reached by.
using FolderId = std::pair<dev_t, ino_t>;
struct Failed {
    std::set<std::pair<FolderId, qsizetype>> at;
};

// The path's parts with "." and empty parts dropped and ".." applied; nothing if ".."
// would climb above the start.
std::optional<QList<QByteArray>> parts(const QByteArray& relative)
{
    // "/1/./a/../lab1.htm" becomes "1", "lab1.htm"; "a/../../x" is refused at its second "..",
    // when the list is already empty.
    QList<QByteArray> out;
    for (const QByteArray& p : relative.split('/')) {
        if (p.isEmpty() || p == ".")
            continue;
        if (p == "..") {
            if (out.isEmpty())
                return std::nullopt;
            out.removeLast();
            continue;
        }
        out.append(p);
    }
    return out;
}

// Depth first, part by part: at each folder the exact name, then the entries that match it
// ignoring case in byte order; a folder that holds no match for the rest is passed over.
std::optional<QByteArray> resolveIn(const QByteArray& folder, const struct stat& st,
    const QList<QByteArray>& names, qsizetype i, Failed& failed);

// A folder reached again for the same rest of the path (through links back, or folders that
// match in several spellings) has failed before and is not searched again: the search costs
// at most the folders times the parts, never the spellings multiplied out.
std::optional<QByteArray> resolveFrom(
    const QByteArray& folder, const QList<QByteArray>& names, qsizetype i, Failed& failed)
{
    if (i == names.size())
        return folder;
    struct stat st;
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    const std::pair<FolderId, qsizetype> here{{st.st_dev, st.st_ino}, i};
    if (failed.at.count(here))
        return std::nullopt;
    std::optional<QByteArray> found = resolveIn(folder, st, names, i, failed);
    if (!found)
        failed.at.insert(here);
    return found;
}

std::optional<QByteArray> resolveIn(const QByteArray& folder, const struct stat& st,
    const QList<QByteArray>& names, qsizetype i, Failed& failed)
{
    const QByteArray& name = names[i];
    const bool last = i + 1 == names.size();
    const auto attempt = [&](const QByteArray& path) -> std::optional<QByteArray> {
        if (last)
            return exists(path) ? std::optional(path) : std::nullopt;
        return isDirectory(path) ? resolveFrom(path, names, i + 1, failed) : std::nullopt;
    };
    const QByteArray same = join(folder, name);
    if (auto found = attempt(same))
        return found;
    const std::optional<QString> wanted = folded(name);
    if (!wanted)
        return std::nullopt;
    const std::shared_ptr<const Listing> listed = listing(folder, st);
    for (const QByteArray& entry : listed->folded.value(*wanted)) {
        if (entry == name)
            continue;
        if (auto found = attempt(join(folder, entry)))
            return found;
    }
    // Then the names a copy to this system damaged, read back as they were written; only a
    // name with other letters than ASCII can have been damaged.
    if (std::all_of(
            name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    for (const QByteArray& entry : listed->undamaged.value(nameKey(QString::fromUtf8(name)))) {
        if (entry == name || folded(entry) == wanted)
            continue;
        if (auto found = attempt(join(folder, entry)))
            return found;
    }
    return std::nullopt;
}

std::optional<QByteArray> resolveAs(const QByteArray& root, const QByteArray& relative)
{
    const auto names = parts(relative);
    if (!names)
        return std::nullopt;
    Failed failed;
    return resolveFrom(root, *names, 0, failed);
}

QByteArray realPath(const QByteArray& path)
{
    // Given no buffer, realpath allocates the result with malloc, hence the free below. It fails
    // for a path that does not exist, which comes back empty.
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray out(real);
    std::free(real);
    return out;
}

} // namespace

QByteArray currentRoot()
{
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means only that the buffer is too short, so it is doubled and the call repeated; any
    // other error ends the loop.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

std::optional<QByteArray> resolveContentPath(const QByteArray& root, const QByteArray& relativeUtf8)
{
    if (root.isEmpty())
        return std::nullopt;
    if (auto found = resolveAs(root, relativeUtf8))
        return found;
    // Old pages name Cyrillic files in windows-1251; plain ASCII reads the same either way.
    const bool ascii = std::all_of(relativeUtf8.begin(), relativeUtf8.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    auto found = ascii ? std::nullopt : resolveAs(root, windows1251ToUtf8(relativeUtf8));
    if (!found)
        qCInfo(lcContent) << "not found under" << QFile::decodeName(root)
                          << "in any letter case:" << QString::fromUtf8(relativeUtf8);
    return found;
}

std::optional<QByteArray> resolveEncodedPath(const QByteArray& root, const QByteArray& encoded)
{
    // Decoding comes before the path is split, so "%2e%2e" counts as ".." and "%2F" as a
    // separator.
    return resolveContentPath(root, QByteArray::fromPercentEncoding(encoded));
}

bool isInside(const QByteArray& root, const QByteArray& path)
{
    const QByteArray realRoot = realPath(root);
    const QByteArray real = realPath(path);
    // Two failed lookups are both empty and would otherwise compare as equal.
    if (realRoot.isEmpty() || real.isEmpty())
        return false;
    if (real == realRoot)
        return true;
    // The closing slash keeps "/a/bookshelf" from counting as inside "/a/book"; the root "/"
    // already has one.
    return real.startsWith(realRoot.endsWith('/') ? realRoot : realRoot + '/');
}

QUrl fileUrl(const QByteArray& path)
{
    if (isValidUtf8(path))
        return QUrl::fromLocalFile(QString::fromUtf8(path));
    // Bytes that are not UTF-8 survive only %-encoded; the separators and the characters a
    // path may hold as they are stay so.
    return QUrl::fromEncoded(
        "file://" + path.toPercentEncoding("/!$&'()*+,;=:@~"), QUrl::StrictMode);
}

QByteArray localPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and the decoding goes
    // straight to bytes without passing through text.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QString textPath(const QByteArray& path)
{
    if (isValidUtf8(path))
        return QString::fromUtf8(path);
    const QByteArray cwd = currentRoot();
    if (!cwd.isEmpty() && path.startsWith(cwd + '/')) {
        // The rest keeps its leading '/'. This route helps only if the bytes that are not UTF-8
        // all lie in the current directory's own part.
        const QByteArray rest = path.mid(cwd.size());
        if (isValidUtf8(rest))
            return QStringLiteral("/proc/%1/cwd").arg(::getpid()) + QString::fromUtf8(rest);
    }
    return QFile::decodeName(path);
}

} // namespace files
