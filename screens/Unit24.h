#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 12 of the graphics and animation practicum.
class TForm24 final : public screens::DocumentViewer {
public:
    TForm24();
    static const presentation::ScreenDescription<TForm24>& description();
};
