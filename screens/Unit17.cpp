#include "Unit17.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm17> design{
    .name = "Form17",
    .className = "TForm17",
    .caption = "Лабораторная работа №5",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm17::TForm17()
    : Form(QStringLiteral("Form17"))
{}

const ScreenDescription<TForm17>& TForm17::description()
{
    return design;
}
