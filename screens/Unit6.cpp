/*
 * Binds TForm6 to the viewer row and screen description found under its name.
 */
#include "screens/Unit6.h"

namespace {
using Design = screens::ViewerDesign<TForm6, screens::viewerIndex("Form6")>;
} // namespace

TForm6::TForm6()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm6>& TForm6::description()
{
    return Design::screen;
}
