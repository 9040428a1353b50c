#pragma once

#include "screens/DocumentViewer.h"

// The methodological instructions for the course.
class TForm28 final : public screens::DocumentViewer {
public:
    TForm28();
    static const presentation::ScreenDescription<TForm28>& description();
};
