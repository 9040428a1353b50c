/*
 * Lays out the author screen as a constant table of controls and works its exit caption, which is
 * two labels in one box: yellow Label15, visible at first, and blue Label14, hidden at first.
 * Pointer moves decide which of them shows: a move over Label15 brings up Label14, and a move over
 * the backdrop brings Label15 back. Label14 alone has a click handler, and that closes the screen.
 */
#include "screens/Unit11.h"

#include "core/presentation/ScreenScaling.h"

using namespace presentation;

namespace {
using C = ControlDescription<TForm11>;
using platform::Bold;
using platform::Italic;

constexpr FontDescription Text{
    "Monotype Corsiva", -24, ColorName::Blue, Bold | Italic, Charset::Russian};
// Same face, size and style as ExitYellow, so swapping the two labels changes the colour and
// leaves the text in place.
constexpr FontDescription ExitBlue{
    "Monotype Corsiva", -21, ColorName::Blue, Bold | Italic, Charset::Russian};
constexpr FontDescription ExitYellow{
    "Monotype Corsiva", -21, ColorName::Yellow, Bold | Italic, Charset::Russian};

// clang-format off
constexpr C controls[] = {
    {.name = "Image1", .kind = ControlKind::Picture, .bounds = {0, 0, 688, 446},
     .align = Align::Client, .picture = PictureAsset::AuthorBackdrop, .flags = Stretch,
     .onMouseMove = &TForm11::Image1MouseMove},
    {.name = "Label1", .kind = ControlKind::Label, .bounds = {209, 40, 443, 168},
     .caption = "     Об Авторе: Ведилана студент Тарвельского Государственного Университета им. "
                "Ольдерова Факультет информационных технологий. Специальность: Вычислительная "
                "техника и программное обеспечение 4 курс 2011 год",
     .font = &Text, .flags = Transparent | WordWrap},
    {.name = "Image9", .kind = ControlKind::Picture, .bounds = {540, 394, 118, 30},
     .picture = PictureAsset::ButtonPlate, .flags = Stretch},
    {.name = "Label14", .kind = ControlKind::Label, .bounds = {570, 395, 57, 25},
     .caption = "Выход", .font = &ExitBlue, .flags = Transparent | Hidden | Cancel,
     .onClick = &TForm11::Label14Click},
    {.name = "Label15", .kind = ControlKind::Label, .bounds = {570, 395, 57, 25},
     .caption = "Выход", .font = &ExitYellow, .flags = Transparent,
     .onMouseMove = &TForm11::Label15MouseMove},
    {.name = "Image2", .kind = ControlKind::Picture, .bounds = {24, 23, 153, 210},
     .picture = PictureAsset::AuthorPortrait, .flags = Stretch},
};
// clang-format on

constexpr ScreenDescription<TForm11> design{
    .name = "Form11",
    .className = "TForm11",
    .caption = "Об Авторе",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {209, 139},
    .size = {688, 446},
    .align = Align::Custom,
    .onCreate = &TForm11::FormCreate,
    .controls = controls,
};

// Sets both labels in one call, so exactly one shows afterwards. The names must match the table
// above, since the results of find are used directly.
void showArmed(platform::Form& f, bool armed)
{
    f.find(QStringLiteral("Label14"))->setVisible(armed);
    f.find(QStringLiteral("Label15"))->setVisible(!armed);
}
} // namespace

TForm11::TForm11()
    : Form(QStringLiteral("Form11"))
{
}

const ScreenDescription<TForm11>& TForm11::description()
{
    return design;
}

void TForm11::FormCreate()
{
    applyWideScreenScale(*this);
}

// clang-format off
void TForm11::Image1MouseMove() { showArmed(*this, false); }
// Label14 has the same box, {570, 395, 57, 25}, so it comes up under the pointer, ready for the
// click.
void TForm11::Label15MouseMove() { showArmed(*this, true); }
void TForm11::Label14Click() { closeScreen(); }
// clang-format on
