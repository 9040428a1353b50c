/*
 * Selects the "Form27" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit27.h"

namespace {
using Design = screens::ViewerDesign<TForm27, screens::viewerIndex("Form27")>;
} // namespace

TForm27::TForm27()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm27>& TForm27::description()
{
    return Design::screen;
}
