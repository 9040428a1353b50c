/*
 * Selects the "Form20" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit20.h"

namespace {
using Design = screens::ViewerDesign<TForm20, screens::viewerIndex("Form20")>;
} // namespace

TForm20::TForm20()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm20>& TForm20::description()
{
    return Design::screen;
}
