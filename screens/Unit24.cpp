#include "Unit24.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm24> design{
    .name = "Form24",
    .className = "TForm24",
    .caption = "Лабораторная работа №12",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm24::TForm24()
    : Form(QStringLiteral("Form24"))
{}

const ScreenDescription<TForm24>& TForm24::description()
{
    return design;
}
