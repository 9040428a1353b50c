#include "Unit9.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm9> design{
    .name = "Form9",
    .className = "TForm9",
    .caption = "Лабораторная работа №2",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {339, 129},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm9::TForm9()
    : Form(QStringLiteral("Form9"))
{}

const ScreenDescription<TForm9>& TForm9::description()
{
    return design;
}
