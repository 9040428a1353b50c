/*
 * Binds TForm9 to the viewer row and screen description found under its name.
 */
#include "screens/Unit9.h"

namespace {
using Design = screens::ViewerDesign<TForm9, screens::viewerIndex("Form9")>;
} // namespace

TForm9::TForm9()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm9>& TForm9::description()
{
    return Design::screen;
}
