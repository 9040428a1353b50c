#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace platform {

enum class BorderStyle { None, ToolWindow, Sizeable };
enum class Align { None, Client, Custom };
enum class ColorName { BtnFace, WindowText, Blue, Yellow, Aqua, None };
enum class Charset { Default, Ansi, Russian };
enum class Cursor { Default, HandPoint };

enum FontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4 };

QColor resolveColor(ColorName name);

// A font as screens describe it: the character height is negated (-27 is a 27-pixel
// character height), as the layout tools of the era stored it.
struct Font {
    QString face;
    int height = -11;
    ColorName color = ColorName::WindowText;
    unsigned styles = 0;
    Charset charset = Charset::Default;

    int charHeight() const { return height < 0 ? -height : height; }
    QFont toQFont() const;
    // Pixels a bold caption is overstruck by when the face that stands in has no bold of its
    // own (0 otherwise).
    int syntheticBold() const;
};

// The horizontal stretch, in percent, that fits a stand-in face to the widths the captions
// set in the designed face were laid out with.
int faceStretch(const QString& designedFace);

// Maps the faces the screens were laid out with onto fonts this system has.
void installFontSubstitutions();
// Reads the system's font configuration on a thread of its own, while the application object
// is made: the longest part of putting the first caption on the screen. Called in main()
// after the program's last change to its environment, right before the application object;
// installFontSubstitutions() waits for it.
void readFontConfigurationAhead();

} // namespace platform
