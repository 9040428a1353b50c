#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 9 of the graphics and animation practicum.
class TForm21 final : public screens::DocumentViewer {
public:
    TForm21();
    static const presentation::ScreenDescription<TForm21>& description();
};
