#pragma once

#include <QImage>
#include <QSize>
#include <string_view>

namespace presentation {

// The pictures screens show. Each is stored once and shared by every control showing it.
enum class PictureAsset {
    None,
    SplashPicture,
    MenuBackdrop,
    BannerStrip,
    BackButton,
    ButtonPlate,
    AuthorBackdrop,
    AuthorPortrait,
    PausePlayButton,
};

// Throws platform::BuildError when the picture cannot be decoded.
QImage picture(PictureAsset asset);
const char* resourcePath(PictureAsset asset);
// What a screen reader calls a clickable picture: the words it shows, or what it shows;
// empty for pictures that are only looked at.
std::string_view spokenName(PictureAsset asset);

} // namespace presentation
