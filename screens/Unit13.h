#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 5 of the modelling practicum.
class TForm13 final : public screens::DocumentViewer {
public:
    TForm13();
    static const presentation::ScreenDescription<TForm13>& description();
};
