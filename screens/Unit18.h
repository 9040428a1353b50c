#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 6 of the graphics and animation practicum.
class TForm18 final : public screens::DocumentViewer {
public:
    TForm18();
    static const presentation::ScreenDescription<TForm18>& description();
};
