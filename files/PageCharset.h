#pragma once

#include <QByteArray>

namespace files {

// A page converted to UTF-8 with its old "charset=windows-1251" declaration left in: the
// declaration is stale when the bytes are valid UTF-8 and hold letters of more than one byte
// (real windows-1251 Russian text is never valid UTF-8 throughout). Such a page is read as
// UTF-8, in the views and in search.
bool hasStaleWindows1251Meta(const QByteArray& bytes);

} // namespace files
