/*
 * Selects the "Form17" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit17.h"

namespace {
using Design = screens::ViewerDesign<TForm17, screens::viewerIndex("Form17")>;
} // namespace

TForm17::TForm17()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm17>& TForm17::description()
{
    return Design::screen;
}
