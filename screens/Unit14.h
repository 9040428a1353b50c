#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 2 of the graphics and animation practicum.
class TForm14 final : public screens::DocumentViewer {
public:
    TForm14();
    static const presentation::ScreenDescription<TForm14>& description();
};
