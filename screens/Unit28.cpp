/*
 * Selects the "Form28" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit28.h"

namespace {
using Design = screens::ViewerDesign<TForm28, screens::viewerIndex("Form28")>;
} // namespace

TForm28::TForm28()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm28>& TForm28::description()
{
    return Design::screen;
}
