#include "Unit20.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm20> design{
    .name = "Form20",
    .className = "TForm20",
    .caption = "Лабораторная работа №8",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm20::TForm20()
    : Form(QStringLiteral("Form20"))
{}

const ScreenDescription<TForm20>& TForm20::description()
{
    return design;
}
