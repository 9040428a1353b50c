#include "Unit23.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm23> design{
    .name = "Form23",
    .className = "TForm23",
    .caption = "Лабораторная работа №11",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm23::TForm23()
    : Form(QStringLiteral("Form23"))
{}

const ScreenDescription<TForm23>& TForm23::description()
{
    return design;
}
