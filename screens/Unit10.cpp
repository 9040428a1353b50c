/*
 * Selects the "Form10" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit10.h"

namespace {
using Design = screens::ViewerDesign<TForm10, screens::viewerIndex("Form10")>;
} // namespace

TForm10::TForm10()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm10>& TForm10::description()
{
    return Design::screen;
}
