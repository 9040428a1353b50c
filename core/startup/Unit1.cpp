#include "core/startup/Unit1.h"

#include "core/forms/ProgressBar.h"
#include "core/forms/Timer.h"
#include "core/startup/ScreenRegistry.h"

using namespace presentation;

namespace {
using C = ControlDescription<TForm1>;
using platform::Bold;
using platform::Italic;
using platform::Underline;

constexpr FontDescription Title64Yellow{
    "Monotype Corsiva", -64, ColorName::Yellow, Bold | Italic, Charset::Russian};
constexpr FontDescription Title64Blue{
    "Monotype Corsiva", -64, ColorName::Blue, Bold | Italic, Charset::Russian};
constexpr FontDescription Title35Yellow{
    "Monotype Corsiva", -35, ColorName::Yellow, Bold | Italic | Underline, Charset::Russian};
constexpr FontDescription Title35Blue{
    "Monotype Corsiva", -35, ColorName::Blue, Bold | Italic | Underline, Charset::Russian};
constexpr FontDescription LoadingAqua{
    "Bradley Hand ITC", -27, ColorName::Aqua, Bold, Charset::Ansi};
constexpr FontDescription LoadingBlue{
    "Bradley Hand ITC", -27, ColorName::Blue, Bold, Charset::Ansi};

// clang-format off
constexpr C controls[] = {
    {.name = "Image1", .kind = ControlKind::Picture, .bounds = {0, 0, 705, 373},
     .align = Align::Client, .picture = PictureAsset::SplashPicture, .flags = Stretch},
    {.name = "Label2", .kind = ControlKind::Label, .bounds = {50, 104, 617, 79},
     .caption = "3D Графика и анимация", .font = &Title64Yellow, .flags = Transparent},
    {.name = "Label4", .kind = ControlKind::Label, .bounds = {44, 108, 617, 79},
     .caption = "3D Графика и анимация", .font = &Title64Blue, .flags = Transparent},
    {.name = "Label1", .kind = ControlKind::Label, .bounds = {208, 25, 309, 43},
     .caption = "Электронный учебник", .font = &Title35Yellow, .flags = Transparent | WordWrap},
    {.name = "Label6", .kind = ControlKind::Label, .bounds = {207, 28, 309, 43},
     .caption = "Электронный учебник", .font = &Title35Blue, .flags = Transparent},
    {.name = "Label7", .kind = ControlKind::Label, .bounds = {296, 287, 128, 34},
     .caption = "Loading...", .font = &LoadingAqua, .flags = Transparent},
    {.name = "Label8", .kind = ControlKind::Label, .bounds = {294, 286, 128, 34},
     .caption = "Loading...", .font = &LoadingBlue, .flags = Transparent},
    {.name = "ProgressBar1", .kind = ControlKind::ProgressBar, .bounds = {236, 327, 245, 30}},
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 2, .onTimer = &TForm1::Timer1Timer},
};
// clang-format on

constexpr ScreenDescription<TForm1> design{
    .name = "Form1",
    .className = "TForm1",
    .caption = "Электронный учебник",
    .borderStyle = BorderStyle::None,
    .position = {156, 184},
    .size = {705, 373},
    .align = Align::Custom,
    .controls = controls,
};
} // namespace

TForm1::TForm1()
    : Form(QStringLiteral("Form1"))
{
}

const ScreenDescription<TForm1>& TForm1::description()
{
    return design;
}

void TForm1::Timer1Timer()
{
    auto* bar = findAs<platform::ProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setPosition(bar->position() + 1);
    // The test is on the value the bar holds, so every later tick repeats the hand-over.
    if (bar->position() == 100) {
        Screens().find(QStringLiteral("Form2"))->setShown(true);
        Screens().Form1->setShown(false);
        restWhileMenuShown();
    }
}

// From the hand-over on, a tick can only bring back a main menu that was hidden: while the
// menu is on the screen the timer is held, so that the idle process sleeps, and it ticks
// again from the moment the menu is hidden.
void TForm1::restWhileMenuShown()
{
    auto* timer = findChild<platform::Timer*>(QStringLiteral("Timer1"));
    // The menu is the screens module's: the card knows it as a form only.
    platform::Form* menu = Screens().find(QStringLiteral("Form2"));
    if (!timer || !menu)
        return;
    if (!m_menuWatched) {
        m_menuWatched = true;
        connect(menu, &platform::Form::shownChanged, timer,
            [timer](bool shown) { timer->setHeld(shown); });
    }
    timer->setHeld(menu->isShown());
}
