#pragma once

#include <QByteArray>
#include <vector>

// Paths as bytes, as the file system has them: a course copied from another system may
// have names that are not UTF-8, and they must still be found and named. For the views'
// name resolver and the content checker alike.
namespace files {

// Whether something is there, links followed.
bool exists(const QByteArray& path);
bool isDirectory(const QByteArray& path);
// The folder and a name in it, one '/' between them.
QByteArray join(const QByteArray& folder, const QByteArray& name);
// The names in a folder but "." and "..", in byte order (the order the file system's names
// sort in); empty when it cannot be read.
std::vector<QByteArray> sortedEntries(const QByteArray& folder);

} // namespace files
