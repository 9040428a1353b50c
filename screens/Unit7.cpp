#include "Unit7.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm7> design{
    .name = "Form7",
    .className = "TForm7",
    .caption = "Лабораторная работа №6",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {184, 114},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm7::TForm7()
    : Form(QStringLiteral("Form7"))
{}

const ScreenDescription<TForm7>& TForm7::description()
{
    return design;
}
