#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 3 of the graphics and animation practicum.
class TForm30 final : public screens::DocumentViewer {
public:
    TForm30();
    static const presentation::ScreenDescription<TForm30>& description();
};
