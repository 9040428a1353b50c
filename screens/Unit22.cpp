#include "Unit22.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm22> design{
    .name = "Form22",
    .className = "TForm22",
    .caption = "Лабораторная работа №10",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {93, 77},
    .size = {1029, 598},
    .align = Align::Client,
};
} // namespace

TForm22::TForm22()
    : Form(QStringLiteral("Form22"))
{}

const ScreenDescription<TForm22>& TForm22::description()
{
    return design;
}
