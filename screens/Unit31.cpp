#include "Unit31.h"

using namespace presentation;

namespace {
constexpr ScreenDescription<TForm31> design{
    .name = "Form31",
    .className = "TForm31",
    .caption = "Презентации",
    .borderStyle = BorderStyle::Sizeable,
    .position = {0, 8},
    .size = {1024, 728},
    .outerSize = true,
    .align = Align::None,
    .autoScroll = true,
};
} // namespace

TForm31::TForm31()
    : Form(QStringLiteral("Form31"))
{}

const ScreenDescription<TForm31>& TForm31::description()
{
    return design;
}
