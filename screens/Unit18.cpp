/*
 * Selects the "Form18" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit18.h"

namespace {
using Design = screens::ViewerDesign<TForm18, screens::viewerIndex("Form18")>;
} // namespace

TForm18::TForm18()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm18>& TForm18::description()
{
    return Design::screen;
}
