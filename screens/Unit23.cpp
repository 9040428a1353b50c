/*
 * Selects the "Form23" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit23.h"

namespace {
using Design = screens::ViewerDesign<TForm23, screens::viewerIndex("Form23")>;
} // namespace

TForm23::TForm23()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm23>& TForm23::description()
{
    return Design::screen;
}
