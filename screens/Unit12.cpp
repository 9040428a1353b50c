/*
 * Selects the "Form12" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit12.h"

namespace {
using Design = screens::ViewerDesign<TForm12, screens::viewerIndex("Form12")>;
} // namespace

TForm12::TForm12()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm12>& TForm12::description()
{
    return Design::screen;
}
