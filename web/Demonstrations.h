#pragma once

#include <QByteArray>

class QWebEnginePage;

namespace platform::Demonstrations {

// The folder of the players the textbook ships for the demonstrations of course pages
// (Ruffle for Flash, X_ITE for VRML 97 and X3D): beside the program once installed, in the
// build tree otherwise; empty when neither holds them.
const QByteArray& partsDir();

// Whether `path` is one of the players' own files, which pages may read and nothing else.
bool isPart(const QByteArray& path);

// The page is about to show the local page `file` in a frame of it. A page whose markup
// holds a demonstration gets the script that plays it in its box; the next top page without
// one is loaded without it, as every other page is.
void prepare(QWebEnginePage* page, const QByteArray& file, bool mainFrame);

} // namespace platform::Demonstrations
