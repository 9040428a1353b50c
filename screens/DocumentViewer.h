#pragma once

#include "core/forms/Form.h"
#include "core/presentation/ScreenDescription.h"
#include "files/ContentFiles.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace screens {

struct ViewerRow;

// The pattern of every document viewer: a header strip with a back-button picture on it,
// and below it a browser view that opens one document of the content root at creation.
// A member is a row of the table below; its own class only names its row.
class DocumentViewer : public platform::Form {
public:
    void FormCreate();
    // The back-button picture, under either of the names it was laid out with.
    void Image2Click();
    void Image2MouseMove();
    void image3Click();
    void image3MouseMove();

protected:
    explicit DocumentViewer(const ViewerRow& row);

private:
    const ViewerRow& m_row;
};

// The two names the back-button picture was laid out with; its handlers are named after it.
enum class BackButton { Image2, image3 };

namespace layout {
constexpr presentation::Bounds Strip{0, 0, 1025, 41};
constexpr presentation::Bounds Backdrop{0, 0, 1020, 711};
constexpr presentation::Bounds View{0, 41, 1020, 670};
constexpr presentation::Bounds BackButtonBox{425, 5, 196, 30};
} // namespace layout

// Everything in which the members differ; the defaults are what most of them have.
struct ViewerRow {
    std::string_view name;
    std::string_view className;
    std::string_view caption; // exactly as stored, a misspelling included
    presentation::Point position;
    presentation::Size size;
    std::string_view document; // relative to the content root
    std::string_view strip = "image4";
    presentation::Bounds stripBounds = layout::Strip;
    BackButton backButton = BackButton::image3;
    presentation::Bounds viewBounds = layout::View;
    platform::Align viewAlign = platform::Align::None;
    bool wideScreenScale = true;
};

namespace rows {
// The members laid out with "Image1" and "Image2" in place of "image4" and "image3".
constexpr ViewerRow withImage2(ViewerRow r)
{
    r.strip = "Image1";
    r.backButton = BackButton::Image2;
    return r;
}
} // namespace rows

// In registry order.
// clang-format off
inline constexpr ViewerRow Viewers[] = {
    rows::withImage2({.name = "Form6", .className = "TForm6", .caption = "Лабораторная работа №3",
                      .position = {184, 114}, .size = {688, 446},
                      .document = files::page("\\1\\4.htm"),
                      .viewAlign = platform::Align::Custom}),
    rows::withImage2({.name = "Form7", .className = "TForm7", .caption = "Лабораторная работа №6",
                      .position = {184, 114}, .size = {688, 446},
                      .document = files::page("\\1\\Unix.htm")}),
    rows::withImage2({.name = "Form9", .className = "TForm9", .caption = "Лабораторная работа №2",
                      .position = {339, 129}, .size = {688, 446},
                      .document = files::page("\\1\\2lab.htm")}),
    rows::withImage2({.name = "Form10", .className = "TForm10",
                      .caption = "Лабораторная работа №1", .position = {325, 143},
                      .size = {761, 446}, .document = files::page("\\1\\lab1.htm")}),
    rows::withImage2({.name = "Form12", .className = "TForm12",
                      .caption = "Лабораторная работа №4", .position = {438, 259},
                      .size = {688, 446}, .document = files::page("\\1\\Porolnaya zachita.htm")}),
    rows::withImage2({.name = "Form13", .className = "TForm13",
                      .caption = "Лабораторная работа №5", .position = {184, 114},
                      .size = {688, 446}, .document = files::page("\\1\\Pravila zachity.htm")}),
    rows::withImage2({.name = "Form14", .className = "TForm14",
                      .caption = "Лабораторная работа №2", .position = {323, 122},
                      .size = {688, 446}, .document = files::page("\\1\\lab2.htm")}),
    rows::withImage2({.name = "Form15", .className = "TForm15",
                      .caption = "Лабораторная работа №4", .position = {428, 259},
                      .size = {688, 446}, .document = files::page("\\1\\lab4.htm"),
                      .viewBounds = {0, 40, 1020, 670}}),
    {.name = "Form17", .className = "TForm17", .caption = "Лабораторная работа №5",
     .position = {216, 103}, .size = {854, 602},
     .document = files::page("\\1\\lab5.htm"), .strip = "image2"},
    {.name = "Form18", .className = "TForm18", .caption = "Лабораторная работа №6",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab6.htm")},
    {.name = "Form19", .className = "TForm19", .caption = "Лабораторная работа №7",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab7.htm")},
    {.name = "Form20", .className = "TForm20", .caption = "Лабораторная работа №8",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab8.htm")},
    {.name = "Form21", .className = "TForm21", .caption = "Лабораторная раюота №9",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab9.htm"),
     .stripBounds = layout::Backdrop},
    {.name = "Form22", .className = "TForm22", .caption = "Лабораторная работа №10",
     .position = {93, 77}, .size = {1029, 598}, .document = files::page("\\1\\lab10.htm"),
     .stripBounds = {0, -109, 1020, 711}, .viewBounds = {0, 49, 1020, 670},
     .wideScreenScale = false},
    {.name = "Form23", .className = "TForm23", .caption = "Лабораторная работа №11",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab11.htm"),
     .stripBounds = {0, -109, 1020, 711}},
    {.name = "Form24", .className = "TForm24", .caption = "Лабораторная работа №12",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab12.htm")},
    {.name = "Form25", .className = "TForm25", .caption = "Лабораторная работа №13",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab13.htm")},
    {.name = "Form26", .className = "TForm26", .caption = "Лабораторная работа №14",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab14.htm")},
    {.name = "Form27", .className = "TForm27", .caption = "Лабораторная работа №15",
     .position = {216, 103}, .size = {854, 602}, .document = files::page("\\1\\lab15.htm")},
    {.name = "Form28", .className = "TForm28",
     .caption = "Методические указания по изучению дисциплины", .position = {331, 241},
     .size = {854, 602}, .document = files::page("\\1\\ukaz.htm"), .wideScreenScale = false},
    {.name = "Form30", .className = "TForm30", .caption = "Лабораторная работа №3",
     .position = {219, 151}, .size = {1094, 598}, .document = files::page("\\1\\3.htm"),
     .stripBounds = {0, -113, 1020, 711}, .wideScreenScale = false},
};
// clang-format on

// A name missing from the table stops the build.
consteval std::size_t viewerIndex(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(Viewers); ++i)
        if (Viewers[i].name == name)
            return i;
    throw std::logic_error("no such document viewer");
}

namespace rows {
constexpr std::string_view name(BackButton b)
{
    return b == BackButton::Image2 ? "Image2" : "image3";
}
// Chosen here rather than stored in the row: the compiler converts a pointer to a member
// of the base into one of the screen only where the member itself is named.
template <class Screen> constexpr presentation::Handler<Screen> click(BackButton b)
{
    if (b == BackButton::Image2)
        return &DocumentViewer::Image2Click;
    return &DocumentViewer::image3Click;
}
template <class Screen> constexpr presentation::Handler<Screen> mouseMove(BackButton b)
{
    if (b == BackButton::Image2)
        return &DocumentViewer::Image2MouseMove;
    return &DocumentViewer::image3MouseMove;
}
} // namespace rows

// A member's description, made from its row: header strip, back-button picture and
// browser view, in painting order.
template <class Screen, std::size_t Index> struct ViewerDesign {
    static constexpr const ViewerRow& row = Viewers[Index];
    using Control = presentation::ControlDescription<Screen>;
    // clang-format off
    static constexpr std::array<Control, 3> controls{{
        {.name = row.strip, .kind = presentation::ControlKind::Picture, .bounds = row.stripBounds,
         .picture = presentation::PictureAsset::BannerStrip,
         .flags = presentation::Stretch | presentation::SpanWidth},
        {.name = rows::name(row.backButton), .kind = presentation::ControlKind::Picture,
         .bounds = layout::BackButtonBox, .picture = presentation::PictureAsset::BackButton,
         .flags = presentation::AutoSize | presentation::Cancel,
         .onClick = rows::click<Screen>(row.backButton),
         .onMouseMove = rows::mouseMove<Screen>(row.backButton)},
        {.name = "WebBrowser1", .kind = presentation::ControlKind::BrowserView,
         .bounds = row.viewBounds, .align = row.viewAlign},
    }};
    // clang-format on
    static constexpr presentation::ScreenDescription<Screen> screen{
        .name = row.name,
        .className = row.className,
        .caption = row.caption,
        .borderStyle = presentation::BorderStyle::ToolWindow,
        .position = row.position,
        .size = row.size,
        .align = platform::Align::Client,
        .onCreate = &DocumentViewer::FormCreate,
        .controls = controls,
    };
};

} // namespace screens
