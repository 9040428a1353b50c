#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 15 of the graphics and animation practicum.
class TForm27 final : public screens::DocumentViewer {
public:
    TForm27();
    static const presentation::ScreenDescription<TForm27>& description();
};
