/*
 * Lays out the textbook's menu screen as compile-time tables and turns a click into the showing of
 * another screen. Small constexpr helpers build the entries of the controls table; design joins
 * that table to the menu bar, the window's size and FormCreate, and description() hands it out.
 * Caption and menu entries carry pointers to TForm2 methods. Such a method looks its target up in
 * Screens() at the moment of the click, so the target must exist by then, not when the tables are
 * built. N3Click is the exception: it ends the program.
 */
#include "shell/Unit2.h"

#include "core/desktop/Application.h"
#include "core/presentation/ScreenScaling.h"
#include "core/startup/ScreenRegistry.h"
#include "screens/AllScreens.h"

using namespace presentation;

namespace {
using C = ControlDescription<TForm2>;
using platform::Bold;
using platform::Italic;

// Takes a positive size and stores it negated: corsiva(24, ...) gives a height of -24. The Russian
// charset is asked for because the captions are Cyrillic.
constexpr FontDescription corsiva(int px, ColorName c)
{
    return {"Monotype Corsiva", -px, c, Bold | Italic, Charset::Russian};
}
// The title is two labels with one text: the yellow one at 434, 23 and the blue one 2 to the left
// and 3 lower, at 432, 26. A change of wording or place has to be made to both. The fonts are
// named constants because the tables keep their addresses, and a constexpr table can point only at
// objects with static storage.
constexpr FontDescription TitleYellow = corsiva(24, ColorName::Yellow);
constexpr FontDescription TitleBlue = corsiva(24, ColorName::Blue);
constexpr FontDescription Head = corsiva(21, ColorName::Blue);
constexpr FontDescription Big = corsiva(27, ColorName::Blue);
constexpr FontDescription Small = corsiva(16, ColorName::Blue);
constexpr FontDescription Bottom = corsiva(19, ColorName::Blue);

// The shared caption(), with what a screen reader says of it besides its text.
constexpr C caption(std::string_view name, Bounds b, std::string_view text,
    const FontDescription* f, Handler<TForm2> click, std::string_view context = {})
{
    // The namespace has to be written out: this function bears the same name and accepts the same
    // five arguments, so an unqualified call would find it as well.
    C c = presentation::caption(name, b, text, f, click);
    c.context = context;
    return c;
}
// The two practicums number their works alike: a screen reader names the practicum too.
constexpr std::string_view Graphics = "3D графика и анимация";
// Both columns hold a "Лабораторная работа №1", so the text alone does not tell the two apart.
// These strings match the endings of the column headings Label11 and Label8 and should change with
// them.
constexpr std::string_view Modelling = "3D моделирование";
constexpr C graphicsWork(
    std::string_view name, Bounds b, std::string_view text, Handler<TForm2> click)
{
    return caption(name, b, text, &Small, click, Graphics);
}
constexpr C modellingWork(
    std::string_view name, Bounds b, std::string_view text, Handler<TForm2> click)
{
    return caption(name, b, text, &Small, click, Modelling);
}
// A label without a click handler; the fields not named here keep their defaults. The flags are
// left to the caller because the column headings wrap inside a box 50 high, while the title stays
// on one line.
constexpr C heading(std::string_view name, Bounds b, std::string_view text,
    const FontDescription* f, unsigned flags)
{
    return {.name = name,
        .kind = ControlKind::Label,
        .bounds = b,
        .caption = text,
        .font = f,
        .flags = flags};
}

// A caption follows the plate it lies on, and only the numbers tie the two together. Plate Image10
// at 398, 168 is 252 by 30 and so reaches 650, 198; its caption Label12 at 431, 174 is 176 by 18
// and ends at 607, 192, inside it. When one of a pair moves, move the other by the same amount.
// The backdrop comes first and has the size given in design, 998 by 711.
constexpr C controls[] = {
    {.name = "Image1",
        .kind = ControlKind::Picture,
        .bounds = {0, 0, 998, 711},
        .align = Align::Client,
        .picture = PictureAsset::MenuBackdrop,
        .flags = Stretch | AutoSize},
    heading("Label1", {434, 23, 177, 28}, "Разделы учебника", &TitleYellow, Transparent),
    heading("Label24", {432, 26, 177, 28}, "Разделы учебника", &TitleBlue, Transparent),
    heading(
        "Label25", {96, 90, 161, 50}, "Тезисы лекций и Видеоуроки", &Head, Transparent | WordWrap),
    heading("Label11", {410, 88, 243, 50}, "Лабораторный практикум 3D графика и анимация", &Head,
        Transparent | WordWrap),
    heading("Label8", {716, 88, 243, 50}, "Лабораторный практикум 3D моделирование", &Head,
        Transparent | WordWrap),
    // Left column.
    plate("Image14", {45, 168, 252, 50}),
    caption("Label3", {82, 174, 169, 33}, "Тезисы лекций", &Big, &TForm2::Label3Click),
    plate("image28", {46, 234, 252, 50}),
    caption("Label30", {106, 240, 127, 33}, "Видеоуроки", &Big, &TForm2::Label30Click),
    plate("Image9", {46, 306, 252, 50}),
    caption("Label28", {92, 316, 145, 33}, "Презентации", &Big, &TForm2::Label28Click),
    // Middle column.
    plate("Image10", {398, 168, 252, 30}),
    graphicsWork("Label12", {431, 174, 176, 18}, "Лабораторная работа №1", &TForm2::Label2Click),
    plate("Image12", {398, 202, 252, 30}),
    graphicsWork("Label15", {432, 208, 176, 18}, "Лабораторная работа №2", &TForm2::Label15Click),
    plate("Image6", {399, 237, 252, 30}),
    graphicsWork("Label16", {432, 243, 176, 18}, "Лабораторная работа №3", &TForm2::Label16Click),
    plate("Image13", {400, 271, 252, 30}),
    graphicsWork("Label17", {432, 277, 181, 18}, "Лабораторная работа № 4", &TForm2::Label17Click),
    plate("Image15", {400, 302, 252, 30}),
    graphicsWork("Label10", {432, 307, 181, 18}, "Лабораторная работа № 5", &TForm2::Label10Click),
    plate("Image16", {400, 334, 252, 30}),
    graphicsWork("Label13", {432, 339, 181, 18}, "Лабораторная работа № 6", &TForm2::Label13Click),
    plate("image18", {400, 366, 252, 30}),
    graphicsWork("Label14", {432, 372, 181, 18}, "Лабораторная работа № 7", &TForm2::Label14Click),
    plate("image19", {400, 398, 252, 30}),
    graphicsWork("Label18", {432, 403, 181, 18}, "Лабораторная работа № 8", &TForm2::Label18Click),
    plate("image20", {400, 430, 252, 30}),
    graphicsWork("Label19", {432, 436, 181, 18}, "Лабораторная работа № 9", &TForm2::Label19Click),
    plate("image21", {400, 462, 252, 30}),
    graphicsWork("Label20", {432, 468, 189, 18}, "Лабораторная работа № 10", &TForm2::Label20Click),
    plate("image22", {400, 494, 252, 30}),
    graphicsWork("Label21", {432, 500, 189, 18}, "Лабораторная работа № 11", &TForm2::Label21Click),
    plate("image23", {400, 526, 252, 30}),
    graphicsWork("Label22", {432, 532, 189, 18}, "Лабораторная работа № 12", &TForm2::Label22Click),
    plate("image24", {400, 558, 252, 30}),
    graphicsWork("Label23", {432, 564, 189, 18}, "Лабораторная работа № 13", &TForm2::Label23Click),
    plate("image26", {400, 590, 252, 30}),
    graphicsWork("Label26", {432, 596, 189, 18}, "Лабораторная работа № 14", &TForm2::Label26Click),
    plate("image25", {399, 624, 252, 30}),
    graphicsWork("Label27", {432, 629, 189, 18}, "Лабораторная работа № 15", &TForm2::Label27Click),
    // Right column.
    plate("Image4", {740, 170, 215, 30}),
    modellingWork("Label2", {758, 176, 176, 18}, "Лабораторная работа №1", &TForm2::Label2Click),
    plate("Image2", {741, 205, 215, 30}),
    modellingWork("Label5", {758, 211, 176, 18}, "Лабораторная работа №2", &TForm2::Label5Click),
    plate("Image3", {741, 238, 215, 30}),
    modellingWork("Label4", {758, 244, 176, 18}, "Лабораторная работа №3", &TForm2::Label4Click),
    plate("Image11", {743, 271, 213, 30}),
    modellingWork("Label6", {757, 276, 176, 18}, "Лабораторная работа №4", &TForm2::Label6Click),
    plate("Image7", {745, 307, 213, 30}),
    modellingWork("Label7", {758, 311, 176, 18}, "Лабораторная работа №5", &TForm2::Label7Click),
    plate("Image5", {745, 341, 213, 30}),
    modellingWork("Label9", {761, 346, 176, 18}, "Лабораторная работа №6", &TForm2::Label9Click),
    // Bottom row.
    plate("image27", {308, 656, 441, 33}),
    caption("Label29", {324, 663, 407, 22}, "Методические указания по изучению дисциплины", &Bottom,
        &TForm2::Label29Click),
};

// Each entry is a name, the text shown and the method run when it is chosen.
constexpr MenuItemDescription<TForm2> menu[] = {
    {"N2", "Об Авторе", &TForm2::N2Click},
    {"N3", "Выход", &TForm2::N3Click},
};

// Constant with static storage, so description() can return a reference that stays valid for the
// whole run. The size repeats the bounds of Image1, and the two should change together.
constexpr ScreenDescription<TForm2> design{
    .name = "Form2",
    .className = "TForm2",
    .caption = "Электронный учебник по дисциплине \"3D Графика и анимация\"",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {8, -1},
    .size = {998, 711},
    .align = Align::Client,
    .menu = menu,
    .onCreate = &TForm2::FormCreate,
    .controls = controls,
};

// A template because the targets are of different classes; the class must be complete where this
// is called. The pointer is used without a test, so it must not be null.
template <class S> void makeVisible(S* screen)
{
    screen->setShown(true);
}
} // namespace

// The same name stands in design.name; keep the two equal.
TForm2::TForm2()
    : Form(QStringLiteral("Form2"))
{
}

const ScreenDescription<TForm2>& TForm2::description()
{
    return design;
}

void TForm2::FormCreate()
{
    // Runs through design.onCreate, which is the only place that names FormCreate.
    applyWideScreenScale(*this);
}

// clang-format off
void TForm2::Label3Click() { makeVisible(Screens().Form16); }
void TForm2::Label30Click() { makeVisible(Screens().Form29); }
void TForm2::Label28Click() { makeVisible(Screens().Form31); }
// Serves two captions, Label12 and Label2, the first work of each practicum, so a new target here
// changes both columns. Elsewhere the numbers give no hint of the target: the third graphics work
// is Label16 and opens Form30. Follow the table, not the names.
void TForm2::Label2Click() { makeVisible(Screens().Form10); }
void TForm2::Label15Click() { makeVisible(Screens().Form14); }
void TForm2::Label16Click() { makeVisible(Screens().Form30); }
void TForm2::Label17Click() { makeVisible(Screens().Form15); }
void TForm2::Label10Click() { makeVisible(Screens().Form17); }
void TForm2::Label13Click() { makeVisible(Screens().Form18); }
void TForm2::Label14Click() { makeVisible(Screens().Form19); }
void TForm2::Label18Click() { makeVisible(Screens().Form20); }
void TForm2::Label19Click() { makeVisible(Screens().Form21); }
void TForm2::Label20Click() { makeVisible(Screens().Form22); }
void TForm2::Label21Click() { makeVisible(Screens().Form23); }
void TForm2::Label22Click() { makeVisible(Screens().Form24); }
void TForm2::Label23Click() { makeVisible(Screens().Form25); }
void TForm2::Label26Click() { makeVisible(Screens().Form26); }
void TForm2::Label27Click() { makeVisible(Screens().Form27); }
void TForm2::Label5Click() { makeVisible(Screens().Form9); }
void TForm2::Label4Click() { makeVisible(Screens().Form6); }
void TForm2::Label6Click() { makeVisible(Screens().Form12); }
void TForm2::Label7Click() { makeVisible(Screens().Form13); }
void TForm2::Label9Click() { makeVisible(Screens().Form7); }
void TForm2::Label29Click() { makeVisible(Screens().Form28); }
void TForm2::N2Click() { makeVisible(Screens().Form11); }
// Ends the whole application rather than hiding this screen.
void TForm2::N3Click() { platform::Application::instance().terminate(); }
// clang-format on
