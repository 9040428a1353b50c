#include "Unit30.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm30> design{
    .name = "Form30",
    .className = "TForm30",
    .caption = "Лабораторная работа №3",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {219, 151},
    .size = {1094, 598},
    .align = Align::Client,
};
} // namespace

TForm30::TForm30()
    : Form(QStringLiteral("Form30"))
{}

const ScreenDescription<TForm30>& TForm30::description()
{
    return design;
}
