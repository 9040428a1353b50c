// A laptop keyboard with typing hands: the splash picture and the author page's backdrop
// are two styles of one scene.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <array>
#include <vector>

namespace assetgen {

struct TypingStyle {
    QSize size;
    std::array<QPointF, 4> deck; // far-left, far-right, near-right, near-left
    double lidRise = 150;
    double lidLean = 0.05;
    // surroundings
    QColor wallTop, wallBottom, deskFar, deskNear;
    double horizonAbove = 20; // desk back edge, px above the hinge
    std::vector<QColor> bokeh;
    QPointF lamp; // relative position of the main light
    QColor lampColor;
    int lampAlpha = 90;
    // laptop
    QColor deckLight, deckDark, deckEdge, keyTop, keySide, legend;
    bool backlit = false;
    QColor backlight;
    QColor screenLight, screenMid, screenDeep;
    // hands
    QColor skin, skinDark, skinLight, nail, sleeve, sleeveDark;
    QPointF wristLeft, wristRight; // where the forearms leave the picture
    double fingerLength = 50;
    std::array<const char*, 4> leftKeys{"F", "D", "S", "A"}; // index .. pinky
    std::array<const char*, 4> rightKeys{"J", "K", "L", ";"};
    QPointF shadowOffset{5, 9};
    quint64 seed = 1;
};

QImage renderTypingScene(const TypingStyle& s);
TypingStyle splashStyle();
TypingStyle authorStyle();

} // namespace assetgen
