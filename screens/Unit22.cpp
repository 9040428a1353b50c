/*
 * Selects the "Form22" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit22.h"

namespace {
using Design = screens::ViewerDesign<TForm22, screens::viewerIndex("Form22")>;
} // namespace

TForm22::TForm22()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm22>& TForm22::description()
{
    return Design::screen;
}
