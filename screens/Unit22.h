#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 10 of the graphics and animation practicum.
class TForm22 final : public screens::DocumentViewer {
public:
    TForm22();
    static const presentation::ScreenDescription<TForm22>& description();
};
