#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 14 of the graphics and animation practicum.
class TForm26 final : public screens::DocumentViewer {
public:
    TForm26();
    static const presentation::ScreenDescription<TForm26>& description();
};
