/*
 * Binds TForm7 to the viewer row and screen description found under its name.
 */
#include "screens/Unit7.h"

namespace {
using Design = screens::ViewerDesign<TForm7, screens::viewerIndex("Form7")>;
} // namespace

TForm7::TForm7()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm7>& TForm7::description()
{
    return Design::screen;
}
