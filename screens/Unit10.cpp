#include "Unit10.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm10> design{
    .name = "Form10",
    .className = "TForm10",
    .caption = "Лабораторная работа №1",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {325, 143},
    .size = {761, 446},
    .align = Align::Client,
};
} // namespace

TForm10::TForm10()
    : Form(QStringLiteral("Form10"))
{}

const ScreenDescription<TForm10>& TForm10::description()
{
    return design;
}
