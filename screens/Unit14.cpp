#include "Unit14.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm14> design{
    .name = "Form14",
    .className = "TForm14",
    .caption = "Лабораторная работа №2",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {323, 122},
    .size = {688, 446},
    .align = Align::Client,
};
} // namespace

TForm14::TForm14()
    : Form(QStringLiteral("Form14"))
{}

const ScreenDescription<TForm14>& TForm14::description()
{
    return design;
}
