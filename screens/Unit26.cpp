/*
 * Selects the "Form26" viewer at compile time; the constructor and description() both use that
 * choice.
 */
#include "screens/Unit26.h"

namespace {
using Design = screens::ViewerDesign<TForm26, screens::viewerIndex("Form26")>;
} // namespace

TForm26::TForm26()
    : DocumentViewer(Design::row)
{
}

const presentation::ScreenDescription<TForm26>& TForm26::description()
{
    return Design::screen;
}
