#include "Types.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor resolveColor(ColorName name)
{
    switch (name) {
    case ColorName::BtnFace:
        return QGuiApplication::palette().color(QPalette::Button);
    case ColorName::WindowText:
        return QGuiApplication::palette().color(QPalette::WindowText);
    case ColorName::Blue:
        return QColor(0, 0, 255);
    case ColorName::Yellow:
        return QColor(255, 255, 0);
    case ColorName::Aqua:
        return QColor(0, 255, 255);
    case ColorName::None:
        // "No colour" has nothing of its own to paint; black is what shows through.
        return QColor(0, 0, 0);
    }
    return {};
}

QFont Font::toQFont() const
{
    QFont f(face);
    f.setPixelSize(charHeight());
    f.setBold(styles & Bold);
    f.setItalic(styles & Italic);
    f.setUnderline(styles & Underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void installFontSubstitutions()
{
    // URW's Z003 is a chancery face with Cyrillic; Dancing Script is a lively hand for the
    // Latin "Loading..."; DejaVu Sans at 11 px has the 13-pixel text height the layouts expect.
    QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"),
                               {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"),
                                QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Bradley Hand ITC"),
                               {QStringLiteral("Dancing Script"), QStringLiteral("Z003"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

} // namespace platform
