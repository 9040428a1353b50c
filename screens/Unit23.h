#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 11 of the graphics and animation practicum.
class TForm23 final : public screens::DocumentViewer {
public:
    TForm23();
    static const presentation::ScreenDescription<TForm23>& description();
};
