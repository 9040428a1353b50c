#pragma once

#include <QByteArray>
#include <optional>

namespace files {

// A slide show saved as web pages writes its first page for one browser only: a frameset
// there, and for every other browser a notice ("This presentation contains content that your
// browser may not be able to show properly … optimized for Microsoft Internet Explorer …
// click here") with one link into the export's folder. The address of that link as written
// (…_files/frame.htm, …_files/fullscreen.htm), for such a notice; nothing for any other page.
std::optional<QByteArray> slideExportSlides(const QByteArray& html);

// Longer pages are no such notice, which is a few kilobytes.
inline constexpr qsizetype kMaxSlideExportNotice = qsizetype{64} * 1024;

} // namespace files
