#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 4 of the graphics and animation practicum.
class TForm15 final : public screens::DocumentViewer {
public:
    TForm15();
    static const presentation::ScreenDescription<TForm15>& description();
};
