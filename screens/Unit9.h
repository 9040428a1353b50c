#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 2 of the modelling practicum.
class TForm9 final : public screens::DocumentViewer {
public:
    TForm9();
    static const presentation::ScreenDescription<TForm9>& description();
};
