/*
 * Selects the "Form19" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit19.h"

namespace {
using Design = screens::ViewerDesign<TForm19, screens::viewerIndex("Form19")>;
} // namespace

TForm19::TForm19()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm19>& TForm19::description()
{
    return Design::screen;
}
