#pragma once

#include "checker/Check.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace checker {

// What the page's own bytes do to the reader: a web archive (.mht) under a page's name, a
// page whose declared charset is not the one it is written in, or one whose text was
// converted twice. Status Ok with a detail for what the textbook reads right all the same.
Finding checkPageContent(const QByteArray& path);

// One thing wrong with what a page asks for, or a note on it.
struct ReferenceFinding {
    QByteArray page; // the page that asks for it, relative to the root
    QString address; // as the page writes it; empty for the page itself
    Status status = Status::Ok; // Ok: a note, the textbook finds the file all the same
    QString detail;
    QByteArray file; // the file found, full path; empty when none
};

struct ReferenceReport {
    int pages = 0;
    int references = 0;
    QList<ReferenceFinding> findings;
};

// Every page reached from the start pages through frames, iframes and links, inside the
// root, and every picture, frame, script, style sheet, embedded file and local link on
// them: each found as the textbook finds it, readable by students, its name undamaged.
ReferenceReport checkReferences(const QByteArray& root, const QList<QByteArray>& startPages);

} // namespace checker
