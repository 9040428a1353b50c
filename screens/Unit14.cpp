/*
 * Selects the "Form14" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit14.h"

namespace {
using Design = screens::ViewerDesign<TForm14, screens::viewerIndex("Form14")>;
} // namespace

TForm14::TForm14()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm14>& TForm14::description()
{
    return Design::screen;
}
