#pragma once

#include "core/forms/Windowed.h"

namespace platform {

// A horizontal, segmented bar. Its position is held within [minimum, maximum]: a write
// outside the range leaves the nearest bound.
class ProgressBar final : public WindowedControl {
public:
    ProgressBar(Form& owner, QString name);
    int position() const { return m_position; }
    void setPosition(int p);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int min, int max);

private:
    int m_position = 0;
    int m_min = 0;
    int m_max = 100;
};

} // namespace platform
