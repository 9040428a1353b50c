#pragma once

#include "Windowed.h"

namespace platform {

// The media-player component with its own small button bar.
class MediaPlayer final : public WindowedControl {
public:
    MediaPlayer(Form& owner, QString name);
};

} // namespace platform
