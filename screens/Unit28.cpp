#include "Unit28.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm28> design{
    .name = "Form28",
    .className = "TForm28",
    .caption = "Методические указания по изучению дисциплины",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {331, 241},
    .size = {854, 602},
    .align = Align::Client,
};
} // namespace

TForm28::TForm28()
    : Form(QStringLiteral("Form28"))
{}

const ScreenDescription<TForm28>& TForm28::description()
{
    return design;
}
