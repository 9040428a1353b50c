/*
 * Finds the slides' address in a short browser notice by scanning bytes, with no HTML parser.
 * slideExportSlides turns pages away by size and wording, then walks the href values with
 * forEachHref and keeps the first one leadsToSlides accepts. Matching runs on a lower-cased copy,
 * while values are cut from the original at the same offsets, so the address keeps its letter
 * case.
 */
#include "files/SlideExport.h"

namespace files {

namespace {
// The value of each href attribute, in order, as written.
template <class F> void forEachHref(const QByteArray& lower, const QByteArray& html, F&& f)
{
    for (qsizetype at = lower.indexOf("href"); at >= 0; at = lower.indexOf("href", at + 4)) {
        qsizetype i = at + 4;
        while (i < lower.size()
            && (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '\n' || lower[i] == '\r'))
            ++i;
        if (i >= lower.size() || lower[i] != '=')
            continue;
        ++i;
        while (i < lower.size()
            && (lower[i] == ' ' || lower[i] == '\t' || lower[i] == '\n' || lower[i] == '\r'))
            ++i;
        if (i >= lower.size())
            return;
        const char quote = lower[i] == '"' || lower[i] == '\'' ? lower[i] : '\0';
        if (quote)
            ++i;
        qsizetype end = i;
        while (end < lower.size()
            && (quote ? lower[end] != quote
                      : lower[end] != ' ' && lower[end] != '>' && lower[end] != '\t'
                        && lower[end] != '\n' && lower[end] != '\r'))
            ++end;
        f(html.mid(i, end - i));
        // The loop adds 4 again, so the search resumes at the value's end: an end of 30 gives 26,
        // then 30. An "href" inside a value is thus not counted as a link.
        at = end - 4;
    }
}

bool leadsToSlides(QByteArray href)
{
    // Works on its own copy: "Show_files\Frame.htm#s1" is compared as "show_files/frame.htm".
    href = href.toLower().replace('\\', '/');
    const qsizetype cut = href.indexOf('#');
    if (cut >= 0)
        href.truncate(cut);
    return href.endsWith("_files/frame.htm") || href.endsWith("_files/fullscreen.htm");
}
} // namespace

std::optional<QByteArray> slideExportSlides(const QByteArray& html)
{
    if (html.size() > kMaxSlideExportNotice)
        return std::nullopt;
    const QByteArray lower = html.toLower();
    if (!lower.contains("internet explorer"))
        return std::nullopt;
    // The export names its program in its head; a notice without that is the page's only link.
    const bool named = lower.contains("powerpoint");
    int links = 0;
    std::optional<QByteArray> slides;
    forEachHref(lower, html, [&](const QByteArray& href) {
        ++links;
        if (!slides && leadsToSlides(href))
            slides = QByteArray(href).replace("&amp;", "&");
    });
    // Every href counts here, not only those that lead to slides.
    if (!slides || (!named && links > 1))
        return std::nullopt;
    return slides;
}

} // namespace files
