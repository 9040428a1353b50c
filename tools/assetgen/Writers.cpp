#include "Writers.h"

#include <QByteArray>
#include <QFile>
#include <QImageWriter>

namespace assetgen {

// QImage writes BMPs as 24 bpp; the program's resources are 32 bpp, so write the
// file by hand: BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up BGRX rows.
bool writeBmp32(const QImage& src, const QString& path)
{
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    const quint32 w = quint32(img.width()), h = quint32(img.height());
    const quint32 pixelBytes = w * h * 4;
    QByteArray out;
    out.reserve(int(54 + pixelBytes));
    auto u16 = [&](quint32 v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    auto u32 = [&](quint32 v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    out.append("BM", 2);
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(w);
    u32(h); // positive height: rows stored bottom-up
    u16(1);
    u16(32);
    u32(0); // BI_RGB
    u32(pixelBytes);
    u32(3780); // 96 dpi
    u32(3780);
    u32(0);
    u32(0);
    for (int y = int(h) - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (quint32 x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(0xff)); // opaque, for readers that take this byte as alpha
        }
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

bool writeJpeg(const QImage& img, const QString& path, int quality)
{
    QImageWriter w(path, "jpeg");
    w.setQuality(quality);
    w.setOptimizedWrite(true);
    return w.write(img.convertToFormat(QImage::Format_RGB32));
}

bool writePng(const QImage& img, const QString& path)
{
    QImageWriter w(path, "png");
    w.setQuality(0); // Qt's PNG "quality" is inverted zlib effort: 0 packs tightest
    return w.write(img);
}

} // namespace assetgen
