#include "Unit26.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm26> design{
    .name = "Form26",
    .className = "TForm26",
    .caption = "Лабораторная работа №14",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm26::TForm26()
    : Form(QStringLiteral("Form26"))
{}

const ScreenDescription<TForm26>& TForm26::description()
{
    return design;
}
