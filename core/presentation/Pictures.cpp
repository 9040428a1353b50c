/*
 * Turns a PictureAsset into pixels for the screen or words for a screen reader. picture() maps the
 * asset to a Qt resource path, decodes it on the first request and keeps the result for the life
 * of the process, so later requests are only a hash lookup.
 */
#include "core/presentation/Pictures.h"

#include "core/desktop/Error.h"

#include <QHash>

namespace presentation {

const char* resourcePath(PictureAsset asset)
{
    switch (asset) {
    case PictureAsset::None:
        return "";
    case PictureAsset::SplashPicture:
        return ":/assets/SplashPicture.jpg";
    case PictureAsset::MenuBackdrop:
        return ":/assets/MenuBackdrop.jpg";
    case PictureAsset::BannerStrip:
        return ":/assets/BannerStrip.bmp";
    case PictureAsset::BackButton:
        return ":/assets/BackButton.bmp";
    case PictureAsset::ButtonPlate:
        return ":/assets/ButtonPlate.jpg";
    case PictureAsset::AuthorBackdrop:
        return ":/assets/AuthorBackdrop.jpg";
    case PictureAsset::AuthorPortrait:
        return ":/assets/AuthorPortrait.jpg";
    case PictureAsset::PausePlayButton:
        return ":/assets/PausePlayButton.bmp";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "";
}

std::string_view spokenName(PictureAsset asset)
{
    switch (asset) {
    case PictureAsset::BackButton:
        return "Переход назад";
    case PictureAsset::PausePlayButton:
        return "Пауза и продолжение";
    default:
        return {};
    }
}

QImage picture(PictureAsset asset)
{
    // No picture is a valid request and yields a null image; without this test the empty path
    // would fail to load and throw.
    if (asset == PictureAsset::None)
        return {};
    // Decoded once; QImage shares the pixels between every control that shows it.
    static QHash<int, QImage> cache;
    auto it = cache.constFind(int(asset));
    if (it != cache.constEnd())
        return *it;
    QImage img(QString::fromLatin1(resourcePath(asset)));
    // The throw comes before the insert, so a failed load is not remembered and the next request
    // tries again.
    if (img.isNull())
        throw platform::BuildError(QStringLiteral("Bitmap image is not valid: %1")
                                       .arg(QString::fromLatin1(resourcePath(asset))));
    // Bitmaps are drawn opaque: an alpha byte in their pixels is not transparency.
    if (img.hasAlphaChannel())
        img = img.convertToFormat(QImage::Format_RGB32);
    // Stored after the conversion, so cached copies are opaque too.
    cache.insert(int(asset), img);
    return img;
}

} // namespace presentation
