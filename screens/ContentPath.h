#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace screens {

// The content root: the process's current directory, read afresh at every call, as bytes
// (a folder unpacked with the wrong character set has a name that is not UTF-8).
QByteArray contentRoot();

// A document under the content root: the root followed by a relative literal such as
// "\1\lab5.htm". The literal's backslashes become the platform's separators; the root is
// taken as it is, since on this system a backslash may be part of a folder's name.
QString contentPath(const QString& root, const QString& literal);
QString contentPath(const QString& root, std::string_view literal);

// The file a literal names under the root, found as the course's own system found it
// (letter case ignored); the plain join when there is none, so that what is missing is
// reported by its own name.
QByteArray contentFile(const QByteArray& root, std::string_view literal);

} // namespace screens
