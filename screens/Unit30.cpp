/*
 * Binds TForm30 to its own viewer row and screen description, both chosen by name.
 */
#include "screens/Unit30.h"

namespace {
using Design = screens::ViewerDesign<TForm30, screens::viewerIndex("Form30")>;
} // namespace

TForm30::TForm30()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm30>& TForm30::description()
{
    return Design::screen;
}
