#include "Unit25.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm25> design{
    .name = "Form25",
    .className = "TForm25",
    .caption = "Лабораторная работа №13",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {216, 103},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm25::TForm25()
    : Form(QStringLiteral("Form25"))
{}

const ScreenDescription<TForm25>& TForm25::description()
{
    return design;
}
