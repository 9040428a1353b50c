#pragma once

#include <QByteArray>
#include <QString>

namespace search {

// The charset a page is read in: the one it declares (a byte-order mark, or a meta tag
// among its first bytes), else UTF-8 when its bytes are valid UTF-8, else windows-1251,
// in which the course's older pages were saved. A windows-1251 declaration on bytes that are
// valid UTF-8 with letters beyond ASCII is stale (the page was converted): they read as UTF-8.
enum class Charset { Utf8, Windows1251, Other };

struct Decoded {
    QString text;
    Charset charset = Charset::Utf8;
    QByteArray declared; // as the page names it, empty if it names none
};

Decoded decodePage(const QByteArray& bytes);

} // namespace search
