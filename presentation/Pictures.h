#pragma once

#include <QImage>
#include <QSize>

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
QSize naturalSize(PictureAsset asset);
const char* resourcePath(PictureAsset asset);

} // namespace presentation
