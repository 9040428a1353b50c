#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 6 of the modelling practicum.
class TForm7 final : public screens::DocumentViewer {
public:
    TForm7();
    static const presentation::ScreenDescription<TForm7>& description();
};
