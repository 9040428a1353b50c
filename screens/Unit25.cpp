/*
 * Selects the "Form25" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit25.h"

namespace {
using Design = screens::ViewerDesign<TForm25, screens::viewerIndex("Form25")>;
} // namespace

TForm25::TForm25()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm25>& TForm25::description()
{
    return Design::screen;
}
