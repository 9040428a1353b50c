/*
 * Flattens two sources into one list: the rows of Viewers, copied in table order, and the Form16
 * pages, which are spelled out here.
 */
#include "screens/TextbookPages.h"

#include "screens/DocumentViewer.h"

namespace screens {

namespace {
constexpr std::string_view kTheses = "Form16";
constexpr std::string_view kThesesCaption = "Тезисы лекций";
// clang-format off
constexpr std::string_view kTopics[] = {
    files::page("\\1\\t1.htm"), files::page("\\1\\t2.htm"), files::page("\\1\\t3.htm"), files::page("\\1\\t4.htm"), files::page("\\1\\t5.htm"), files::page("\\1\\t6.htm"),
    files::page("\\1\\t7.htm"), files::page("\\1\\t8.htm"), files::page("\\1\\t9.htm"), files::page("\\1\\t10.htm"), files::page("\\1\\t11.htm"),
};
// clang-format on
} // namespace

std::vector<TextbookPage> textbookPages()
{
    std::vector<TextbookPage> pages;
    for (const ViewerRow& row : Viewers)
        pages.push_back({row.name, row.caption, row.document});
    // The topic is left at its default of 0, as no topic caption leads to this page.
    pages.push_back({kTheses, kThesesCaption, files::page("\\1\\Str.Vzl.htm")});
    // Incremented before use, so t1.htm gets 1 and t11.htm gets 11; kTopics must therefore stay in
    // caption order.
    int topic = 0;
    for (std::string_view literal : kTopics)
        pages.push_back({kTheses, kThesesCaption, literal, ++topic});
    return pages;
}

} // namespace screens
