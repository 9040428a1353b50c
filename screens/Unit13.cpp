#include "Unit13.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm13> design{
    .name = "Form13",
    .className = "TForm13",
    .caption = "Лабораторная работа №5",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {184, 114},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm13::TForm13()
    : Form(QStringLiteral("Form13"))
{}

const ScreenDescription<TForm13>& TForm13::description()
{
    return design;
}
