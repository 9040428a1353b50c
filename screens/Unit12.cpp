#include "Unit12.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm12> design{
    .name = "Form12",
    .className = "TForm12",
    .caption = "Лабораторная работа №4",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {438, 259},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm12::TForm12()
    : Form(QStringLiteral("Form12"))
{}

const ScreenDescription<TForm12>& TForm12::description()
{
    return design;
}
