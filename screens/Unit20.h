#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 8 of the graphics and animation practicum.
class TForm20 final : public screens::DocumentViewer {
public:
    TForm20();
    static const presentation::ScreenDescription<TForm20>& description();
};
