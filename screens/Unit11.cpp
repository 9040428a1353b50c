#include "Unit11.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm11> design{
    .name = "Form11",
    .className = "TForm11",
    .caption = "Об Авторе",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {209, 139},
    .size = {688, 446},
    .align = Align::Custom,
};
} // namespace

TForm11::TForm11()
    : Form(QStringLiteral("Form11"))
{}

const ScreenDescription<TForm11>& TForm11::description()
{
    return design;
}
