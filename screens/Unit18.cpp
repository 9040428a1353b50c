#include "Unit18.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm18> design{
    .name = "Form18",
    .className = "TForm18",
    .caption = "Лабораторная работа №6",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm18::TForm18()
    : Form(QStringLiteral("Form18"))
{}

const ScreenDescription<TForm18>& TForm18::description()
{
    return design;
}
