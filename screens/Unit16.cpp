#include "Unit16.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm16> design{
    .name = "Form16",
    .className = "TForm16",
    .caption = "Тезисы лекций",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {251, 145},
    .size = {736, 710},
    .align = Align::Client,
};
} // namespace

TForm16::TForm16()
    : Form(QStringLiteral("Form16"))
{}

const ScreenDescription<TForm16>& TForm16::description()
{
    return design;
}
