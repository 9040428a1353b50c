#pragma once

#include "search/PageText.h"

#include <QString>
#include <optional>

namespace search {

// The documents of a course besides its pages, as a reader would see their words.
enum class DocumentKind { Page, SlideShow, Pdf };

// What a file's name says it is: .ppsx/.pptx a slide show, .pdf a PDF, anything else a page.
DocumentKind documentKind(const QString& path);

// The bounds of what one slide show may cost: a course's shows are a small fraction of each.
inline constexpr qint64 kMaxSlideShowEntries = 20000;
inline constexpr qint64 kMaxSlideBytes = qint64{4} << 20; // one slide's XML
inline constexpr qint64 kMaxSlideShowBytes = qint64{32} << 20; // all slides' XML together
// And of one PDF: its file, its pages.
inline constexpr qint64 kMaxPdfBytes = qint64{64} << 20;
inline constexpr int kMaxPdfPages = 2000;

// The text of a slide show's slides (.ppsx, .pptx), in slide order, each paragraph on its
// line; its title from the document's properties. Nothing for a file that is not such a
// package. Read in part past the bounds above or kPageTimeMs.
std::optional<PageText> slideShowText(const QString& path);

// The text of a PDF's pages, in order; its title from the document's information. Nothing
// for a file that is not a PDF or is locked. Read in part past the bounds above or
// kPageTimeMs.
std::optional<PageText> pdfText(const QString& path);

} // namespace search
