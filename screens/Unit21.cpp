/*
 * Selects the "Form21" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit21.h"

namespace {
using Design = screens::ViewerDesign<TForm21, screens::viewerIndex("Form21")>;
} // namespace

TForm21::TForm21()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm21>& TForm21::description()
{
    return Design::screen;
}
