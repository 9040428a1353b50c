#pragma once

#include "search/Charset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace search {

// What a page asks for besides its text, each as written.
enum class ReferenceKind { Link, Frame, Picture, Script, Style, Embed };
struct Reference {
    ReferenceKind kind;
    QString address;
    // A link's target frame (its own, or the page's <base target>); a frame's name.
    QString target = {};
};

// What a reader sees of a page: its title and its text, the words of scripts, styles and
// drawings left out, and the addresses its links lead to, as written.
struct PageText {
    QString title;
    QString text;
    QStringList links; // links and frames
    QList<Reference> references; // links, frames, pictures, scripts, style sheets, embeds
    Charset charset = Charset::Utf8;
    // Read in part: the page is longer than kMaxPageBytes, nests deeper than a page does, or
    // took longer than kPageTimeMs to read; what came before is kept.
    bool partial = false;
};

// The bounds of the work one page may cost, whatever it holds: a course page is a small
// fraction of each.
inline constexpr qsizetype kMaxPageBytes = qsizetype{2} << 20;
inline constexpr int kPageTimeMs = 2000;

PageText extractText(const QByteArray& html);

} // namespace search
