// The file formats the pictures are written in.
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

// QImage writes BMPs as 24 bpp; the program's resources are 32 bpp, so the file is
// written by hand: BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up BGRX rows.
bool writeBmp32(const QImage& src, const QString& path);
bool writeJpeg(const QImage& img, const QString& path, int quality = 85);
bool writePng(const QImage& img, const QString& path);

} // namespace assetgen
