#pragma once

#include "screens/DocumentViewer.h"

// Laboratory work 1, shared by both practicums.
class TForm10 final : public screens::DocumentViewer {
public:
    TForm10();
    static const presentation::ScreenDescription<TForm10>& description();
};
