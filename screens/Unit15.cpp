/*
 * Selects the "Form15" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit15.h"

namespace {
using Design = screens::ViewerDesign<TForm15, screens::viewerIndex("Form15")>;
} // namespace

TForm15::TForm15()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm15>& TForm15::description()
{
    return Design::screen;
}
