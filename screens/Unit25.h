#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 13 of the graphics and animation practicum.
class TForm25 final : public screens::DocumentViewer {
public:
    TForm25();
    static const presentation::ScreenDescription<TForm25>& description();
};
