#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 7 of the graphics and animation practicum.
class TForm19 final : public screens::DocumentViewer {
public:
    TForm19();
    static const presentation::ScreenDescription<TForm19>& description();
};
