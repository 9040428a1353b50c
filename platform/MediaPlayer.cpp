/*
 * Builds the player as a windowed control around a plain QWidget.
 */
#include "MediaPlayer.h"

namespace platform {

MediaPlayer::MediaPlayer(Form& owner, QString name)
    : WindowedControl(owner, std::move(name), new QWidget)
{}

} // namespace platform
