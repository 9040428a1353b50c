#pragma once

#include <QString>
#include <string_view>

namespace screens {

// The content root: the process's current directory, read afresh at every call.
QString contentRoot();

// A document under the content root: the root followed by a relative literal such as
// "\1\lab5.htm". The literal's backslashes become the platform's separators; the root is
// taken as it is, since on this system a backslash may be part of a folder's name.
QString contentPath(const QString& root, const QString& literal);
QString contentPath(const QString& root, std::string_view literal);

} // namespace screens
