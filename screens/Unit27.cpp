#include "Unit27.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm27> design{
    .name = "Form27",
    .className = "TForm27",
    .caption = "Лабораторная работа №15",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm27::TForm27()
    : Form(QStringLiteral("Form27"))
{}

const ScreenDescription<TForm27>& TForm27::description()
{
    return design;
}
