#include "Unit19.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm19> design{
    .name = "Form19",
    .className = "TForm19",
    .caption = "Лабораторная работа №7",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm19::TForm19()
    : Form(QStringLiteral("Form19"))
{}

const ScreenDescription<TForm19>& TForm19::description()
{
    return design;
}
