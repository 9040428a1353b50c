#include "Unit6.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm6> design{
    .name = "Form6",
    .className = "TForm6",
    .caption = "Лабораторная работа №3",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {184, 114},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm6::TForm6()
    : Form(QStringLiteral("Form6"))
{}

const ScreenDescription<TForm6>& TForm6::description()
{
    return design;
}
