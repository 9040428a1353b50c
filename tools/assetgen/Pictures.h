// The pictures other than the typing scene, one source file per family.
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

// A world map over a "technology" backdrop (MenuBackdrop.cpp).
QImage renderMenuBackdrop();
// Buttons and strips (Buttons.cpp).
QImage renderBannerStrip();
QImage renderButtonPlate();
QImage renderBackButton();
// A clock with a pause sign (PauseButton.cpp).
QImage renderPausePlayButton();
// The author's portrait (Portrait.cpp).
QImage renderAuthorPortrait();
// The program icon, a shaded wireframe cube resting on a closed book (Icon.cpp): a bitmap
// of size pixels, and the scalable drawing.
QImage renderIcon(int size);
bool writeIconSvg(const QString& path);

} // namespace assetgen
