// assetgen: draws every bitmap the textbook shows (splash, menu backdrop, buttons,
// author page, program icon) with QPainter, so the pictures live in source form and
// can be redrawn at any time:  assetgen <output-folder>
//
// Output must be byte-for-byte reproducible: all "noise" comes from a fixed-seed
// generator and fonts are loaded from fixed files when they are present.
//
// This file holds the command line: which pictures are written, in which format, and the
// check that each reads back. The drawing is in the picture files (Pictures.h,
// TypingScene.h), the shared helpers in Drawing.h and the file formats in Writers.h.

#include "Drawing.h"
#include "Pictures.h"
#include "TypingScene.h"
#include "Writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSvgRenderer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Output {
    QString name;
    QSize size;
    enum Kind { Jpeg, Bmp32, Png, PngIndexed16, Svg } kind;
    std::function<QImage()> render;
};

// Reads a written file back, so a missing image plugin or a wrong size fails the run
// instead of silently shipping a broken resource.
bool verify(const QString& path, const Output& o, QString* why)
{
    // A scalable picture's size is its view box: the image reader turns the millimetres
    // the file states into pixels at its own resolution, not at the writer's.
    if (o.kind == Output::Svg) {
        const QSvgRenderer svg(path);
        if (!svg.isValid()) {
            *why = QStringLiteral("cannot be read back as SVG");
            return false;
        }
        if (svg.viewBox().size() != o.size) {
            *why = QStringLiteral("has a view box of %1x%2")
                       .arg(svg.viewBox().width())
                       .arg(svg.viewBox().height());
            return false;
        }
        return true;
    }
    QImageReader reader(path);
    const QImage back = reader.read();
    if (back.isNull()) {
        *why = QStringLiteral("cannot be read back: ") + reader.errorString();
        return false;
    }
    if (back.size() != o.size) {
        *why = QStringLiteral("is %1x%2").arg(back.width()).arg(back.height());
        return false;
    }
    if (o.kind == Output::Bmp32) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot be opened");
            return false;
        }
        const QByteArray head = f.read(30);
        if (head.size() < 30 || quint8(head[28]) != 32) {
            *why = QStringLiteral("is not 32 bits per pixel");
            return false;
        }
    }
    if (o.kind == Output::PngIndexed16
        && (back.format() != QImage::Format_Indexed8 || back.colorCount() > 16)) {
        *why = QStringLiteral("is not a palette image of at most 16 colours");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace assetgen;

    // Drawing needs no display; only fall back to the headless platform when the
    // caller hasn't chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: assetgen <output-folder>\n");
        return 2;
    }
    const QDir outDir(args[1]);
    if (!QDir().mkpath(outDir.absolutePath())) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(outDir.absolutePath()));
        return 1;
    }
    loadFonts();

    const std::vector<Output> outputs = {
        {"SplashPicture.jpg", {400, 310}, Output::Jpeg,
            [] { return renderTypingScene(splashStyle()); }},
        {"MenuBackdrop.jpg", {1600, 1055}, Output::Jpeg, renderMenuBackdrop},
        {"BannerStrip.bmp", {688, 41}, Output::Bmp32, renderBannerStrip},
        {"BackButton.bmp", {196, 30}, Output::Bmp32, renderBackButton},
        {"ButtonPlate.jpg", {249, 54}, Output::Jpeg, renderButtonPlate},
        {"AuthorBackdrop.jpg", {392, 302}, Output::Jpeg,
            [] { return renderTypingScene(authorStyle()); }},
        {"AuthorPortrait.jpg", {87, 130}, Output::Jpeg, renderAuthorPortrait},
        {"PausePlayButton.bmp", {48, 48}, Output::Bmp32, renderPausePlayButton},
        {"textbook3d.png", {32, 32}, Output::PngIndexed16, [] { return renderIcon(32); }},
        {"textbook3d-16.png", {16, 16}, Output::PngIndexed16, [] { return renderIcon(16); }},
        {"textbook3d-22.png", {22, 22}, Output::PngIndexed16, [] { return renderIcon(22); }},
        {"textbook3d-24.png", {24, 24}, Output::PngIndexed16, [] { return renderIcon(24); }},
        {"textbook3d-48.png", {48, 48}, Output::Png, [] { return renderIcon(48); }},
        {"textbook3d-64.png", {64, 64}, Output::Png, [] { return renderIcon(64); }},
        {"textbook3d-128.png", {128, 128}, Output::Png, [] { return renderIcon(128); }},
        {"textbook3d-256.png", {256, 256}, Output::Png, [] { return renderIcon(256); }},
        {"textbook3d.svg", {256, 256}, Output::Svg, {}},
    };

    int failures = 0;
    for (const Output& o : outputs) {
        const QString path = outDir.filePath(o.name);
        const QImage img = o.render ? o.render() : QImage();
        bool ok = false;
        switch (o.kind) {
        case Output::Jpeg:
            ok = writeJpeg(img, path);
            break;
        case Output::Bmp32:
            ok = writeBmp32(img, path);
            break;
        case Output::Png:
        case Output::PngIndexed16:
            ok = writePng(img, path);
            break;
        case Output::Svg:
            ok = writeIconSvg(path);
            break;
        }
        QString why = QStringLiteral("could not be written");
        if (ok)
            ok = verify(path, o, &why);
        if (!ok) {
            std::fprintf(stderr, "assetgen: %s %s\n", qPrintable(path), qPrintable(why));
            ++failures;
            continue;
        }
        std::printf("%-22s %4dx%-4d %7lld bytes\n", qPrintable(o.name), o.size.width(),
            o.size.height(), static_cast<long long>(QFileInfo(path).size()));
    }
    return failures == 0 ? 0 : 1;
}
