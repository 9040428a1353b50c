#include "Unit21.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm21> design{
    .name = "Form21",
    .className = "TForm21",
    .caption = "Лабораторная раюота №9",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm21::TForm21()
    : Form(QStringLiteral("Form21"))
{}

const ScreenDescription<TForm21>& TForm21::description()
{
    return design;
}
