#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 4 of the modelling practicum.
class TForm12 final : public screens::DocumentViewer {
public:
    TForm12();
    static const presentation::ScreenDescription<TForm12>& description();
};
