#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 3 of the modelling practicum.
class TForm6 final : public screens::DocumentViewer {
public:
    TForm6();
    static const presentation::ScreenDescription<TForm6>& description();
};
