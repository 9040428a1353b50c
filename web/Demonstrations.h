#pragma once

#include <QByteArray>
#include <vector>

class QWebEnginePage;

namespace platform::Demonstrations {

// The folder of the players the textbook ships for the demonstrations of course pages
// (Ruffle for Flash, X_ITE for VRML 97 and X3D): beside the program once installed, at the
// top of the build tree (one folder above its programs) otherwise; empty when neither holds
// them.
const QByteArray& partsDir();

// Whether `path` is one of the players' own files, which pages may read and nothing else.
bool isPart(const QByteArray& path);

// The page is about to show the local page `file` in a frame of it; `frames`, the pages its
// frames and iframes may show (theirs at first, and those their links open there: the
// script must be in place before a frame's page loads). A page whose markup, or whose
// frames' markup, holds a demonstration gets the script that plays it in its box; the next
// top page without one is loaded without it, as every other page is.
void prepare(QWebEnginePage* page, const QByteArray& file, bool mainFrame,
    const std::vector<QByteArray>& frames = {});

// The addresses the page's <frame> and <iframe> elements show at first, and those its links
// lead to, as written.
std::vector<QByteArray> frameSources(const QByteArray& file);
std::vector<QByteArray> linkSources(const QByteArray& file);

} // namespace platform::Demonstrations
