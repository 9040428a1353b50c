#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The two charsets a course's names and pages come in: UTF-8, and windows-1251, in which
// Windows in Russian wrote them. One table and one validator for the views, the search and
// the content checker alike.
namespace files {

// windows-1251 to text; every byte has a character (0x98 has none, and reads as U+FFFD).
QString fromWindows1251(QByteArrayView bytes);
// windows-1251 bytes as UTF-8.
QByteArray windows1251ToUtf8(QByteArrayView bytes);

// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4), or 0 where none
// does: a stray or missing continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF, or the end of the bytes inside a sequence.
int utf8SequenceLength(QByteArrayView bytes, qsizetype at);
bool isValidUtf8(QByteArrayView bytes);

} // namespace files
