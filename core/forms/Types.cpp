#include "core/forms/Types.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>

#include <fontconfig/fontconfig.h>
#include <thread>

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

int faceStretch(const QString& designedFace)
{
    // Measured on the auto-sized captions: their width in the stand-in face against the
    // width they were laid out with (the main menu's and the splash card's for the chancery,
    // "Loading..." for the hand).
    if (designedFace == QLatin1String("Bradley Hand ITC"))
        return 125; // Dancing Script is a narrow hand
    if (designedFace == QLatin1String("Monotype Corsiva"))
        return 99;
    return 100;
}

namespace {
bool hasBoldFace(const QFont& f)
{
    static QHash<QString, bool> known;
    const QString family = QFontInfo(f).family();
    auto it = known.find(family);
    if (it == known.end()) {
        bool bold = false;
        for (const QString& style : QFontDatabase::styles(family))
            bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
        it = known.insert(family, bold);
    }
    return *it;
}

bool emboldened(const Font& d, const QFont& f)
{
    return (d.styles & Bold) && QGuiApplication::instance() && !hasBoldFace(f);
}

QFont baseFont(const Font& d)
{
    QFont f(d.face);
    f.setPixelSize(d.charHeight());
    f.setBold(d.styles & Bold);
    f.setItalic(d.styles & Italic);
    f.setUnderline(d.styles & Underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStretch(faceStretch(d.face));
    // A face emboldened by overstriking is one pixel wider per character, and so are the
    // captions laid out in it: every glyph advances a pixel more.
    if (emboldened(d, f))
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return f;
}
} // namespace

int Font::syntheticBold() const
{
    // Decided once, in baseFont(): an overstruck face is the one given the extra pixel.
    return baseFont(*this).letterSpacing() > 0 ? 1 : 0;
}

QFont Font::toQFont() const
{
    return baseFont(*this);
}

namespace {
std::thread& fontConfigurationReader()
{
    static std::thread t;
    return t;
}
} // namespace

void readFontConfigurationAhead()
{
    // The reader looks at the environment while the application object is made, so nothing
    // may change the environment meanwhile (a change can move the table under the reader).
    // The toolkit removes the start-up notice's variable when it finds one: then the
    // configuration is read where it is first needed.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        return;
    std::thread& t = fontConfigurationReader();
    if (!t.joinable())
        t = std::thread([] { FcInit(); });
}

void installFontSubstitutions()
{
    if (std::thread& t = fontConfigurationReader(); t.joinable())
        t.join();
    // URW's Z003 is a chancery face with Cyrillic; Dancing Script is a lively hand for the
    // Latin "Loading..."; DejaVu Sans at 11 px has the 13-pixel text height the layouts expect.
    QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"),
        {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Bradley Hand ITC"),
        {QStringLiteral("Dancing Script"), QStringLiteral("Z003"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

} // namespace platform
