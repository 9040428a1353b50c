#include "Unit15.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm15> design{
    .name = "Form15",
    .className = "TForm15",
    .caption = "Лабораторная работа №4",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {428, 259},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm15::TForm15()
    : Form(QStringLiteral("Form15"))
{}

const ScreenDescription<TForm15>& TForm15::description()
{
    return design;
}
