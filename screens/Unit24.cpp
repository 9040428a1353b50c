/*
 * Selects the "Form24" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit24.h"

namespace {
using Design = screens::ViewerDesign<TForm24, screens::viewerIndex("Form24")>;
} // namespace

TForm24::TForm24()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm24>& TForm24::description()
{
    return Design::screen;
}
