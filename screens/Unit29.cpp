#include "Unit29.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm29> design{
    .name = "Form29",
    .className = "TForm29",
    .caption = "Видеоуроки",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {214, 47},
    .size = {1014, 703},
    .align = Align::Client,
};
} // namespace

TForm29::TForm29()
    : Form(QStringLiteral("Form29"))
{}

const ScreenDescription<TForm29>& TForm29::description()
{
    return design;
}
