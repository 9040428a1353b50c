#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 5 of the graphics and animation practicum.
class TForm17 final : public screens::DocumentViewer {
public:
    TForm17();
    static const presentation::ScreenDescription<TForm17>& description();
};
