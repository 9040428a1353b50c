#pragma once

#include "search/Charset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace search {

// What a reader sees of a page: its title and its text, the words of scripts, styles and
// drawings left out, and the addresses its links lead to, as written.
struct PageText {
    QString title;
    QString text;
    QStringList links;
    Charset charset = Charset::Utf8;
};

PageText extractText(const QByteArray& html);

} // namespace search
