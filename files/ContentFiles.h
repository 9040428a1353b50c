#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

namespace files {

enum class ContentKind { Page, Clip, SlideShow };

struct ContentFile {
    ContentKind kind;
    std::string_view literal; // relative to the content root, written as the textbook writes it
};

// Every file the textbook opens, by the literals its screens use, for the screens and for
// textbook3d-check alike. A screen names its file through page(), clip() or slideShow()
// below, so a literal missing here stops the build; tests/deploy/content-list.sh checks the
// other way, that every file listed here is one a screen opens.
inline constexpr std::array kContentFiles{
    // The document viewers.
    ContentFile{ContentKind::Page, "\\1\\4.htm"},
    ContentFile{ContentKind::Page, "\\1\\Unix.htm"},
    ContentFile{ContentKind::Page, "\\1\\2lab.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab1.htm"},
    ContentFile{ContentKind::Page, "\\1\\Porolnaya zachita.htm"},
    ContentFile{ContentKind::Page, "\\1\\Pravila zachity.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab2.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab4.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab5.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab6.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab7.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab8.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab9.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab10.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab11.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab12.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab13.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab14.htm"},
    ContentFile{ContentKind::Page, "\\1\\lab15.htm"},
    ContentFile{ContentKind::Page, "\\1\\ukaz.htm"},
    ContentFile{ContentKind::Page, "\\1\\3.htm"},
    // The lecture theses: the opening page and the eleven topics.
    ContentFile{ContentKind::Page, "\\1\\Str.Vzl.htm"},
    ContentFile{ContentKind::Page, "\\1\\t1.htm"},
    ContentFile{ContentKind::Page, "\\1\\t2.htm"},
    ContentFile{ContentKind::Page, "\\1\\t3.htm"},
    ContentFile{ContentKind::Page, "\\1\\t4.htm"},
    ContentFile{ContentKind::Page, "\\1\\t5.htm"},
    ContentFile{ContentKind::Page, "\\1\\t6.htm"},
    ContentFile{ContentKind::Page, "\\1\\t7.htm"},
    ContentFile{ContentKind::Page, "\\1\\t8.htm"},
    ContentFile{ContentKind::Page, "\\1\\t9.htm"},
    ContentFile{ContentKind::Page, "\\1\\t10.htm"},
    ContentFile{ContentKind::Page, "\\1\\t11.htm"},
    // The video lessons; the second clip's name has a blank before the dot.
    ContentFile{ContentKind::Clip, "\\Video\\1.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\2 .avi"},
    ContentFile{ContentKind::Clip, "\\Video\\3.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\4.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\5.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\6.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\7.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\8.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\9.avi"},
    ContentFile{ContentKind::Clip, "\\Video\\10.avi"},
    // The slide shows.
    ContentFile{ContentKind::SlideShow, "\\Present\\1.ppsx"},
    ContentFile{ContentKind::SlideShow, "\\Present\\2.ppsx"},
    ContentFile{ContentKind::SlideShow, "\\Present\\3.ppsx"},
    ContentFile{ContentKind::SlideShow, "\\Present\\4.ppsx"},
    ContentFile{ContentKind::SlideShow, "\\Present\\5.ppsx"},
};

consteval std::string_view listed(ContentKind kind, std::string_view literal)
{
    for (const ContentFile& f : kContentFiles)
        if (f.kind == kind && f.literal == literal)
            return literal;
    throw std::logic_error("not a listed content file");
}
consteval std::string_view page(std::string_view literal)
{
    return listed(ContentKind::Page, literal);
}
consteval std::string_view clip(std::string_view literal)
{
    return listed(ContentKind::Clip, literal);
}
consteval std::string_view slideShow(std::string_view literal)
{
    return listed(ContentKind::SlideShow, literal);
}

} // namespace files
