/*
 * Selects the "Form13" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit13.h"

namespace {
using Design = screens::ViewerDesign<TForm13, screens::viewerIndex("Form13")>;
} // namespace

TForm13::TForm13()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm13>& TForm13::description()
{
    return Design::screen;
}
