#pragma once

#include "files/Charsets.h"

#include <QByteArray>
#include <QUrl>
#include <optional>

// Course content comes from a system whose file names ignore letter case ("LAB1.HTM" is
// found as "lab1.htm") and whose old pages spell Cyrillic names in windows-1251. Paths are
// bytes throughout: a folder unpacked with the wrong character set has a name that is not
// UTF-8, and any trip through text would lose it.
namespace files {

// The process's current directory exactly as the file system spells it; empty if it has
// none (it was removed).
QByteArray currentRoot();

// The existing file or folder under `root` that `relativeUtf8` ('/' separators; a leading
// '/' and "." parts are ignored) names: the exact path when it exists; else each part in
// turn matched against its folder's entries ignoring case (Unicode case folding), the exact
// name first, then, of several matches, the first in byte order (a folder that matches but
// holds nothing for the rest of the path is passed over for the next); when none matches so,
// the entries whose name a copy damaged (NameReadings.h), again in byte order. Nothing when no
// entry matches, when the path would leave the root by "..", or when the root is empty.
std::optional<QByteArray> resolveContentPath(
    const QByteArray& root, const QByteArray& relativeUtf8);

// The same for a path taken from a link, %-encoded as in a URL: read as UTF-8 first, and
// when that names no file, as windows-1251.
std::optional<QByteArray> resolveEncodedPath(const QByteArray& root, const QByteArray& encoded);

// Whether `path` is `root` or lies under it, by its parts (".." taken into account, the
// link targets not followed).
bool isInside(const QByteArray& root, const QByteArray& path);

// A file URL for a path of any bytes; the inverse of localPath.
QUrl fileUrl(const QByteArray& path);
// The path of a file URL as bytes, decoded from its %-encoding; empty for other URLs.
QByteArray localPath(const QUrl& url);

// The path as text for those that take a file name as text (the media layer, the desktop).
// A path that is not UTF-8 cannot be text: under the current directory it is named through
// this process's link to that directory, "/proc/<pid>/cwd/...", which reaches the same file
// for as long as the program runs.
QString textPath(const QByteArray& path);

} // namespace files
