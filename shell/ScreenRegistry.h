#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace platform {
class Form;
}

class TForm1;
class TForm2;
class TForm6;
class TForm7;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class TForm16;
class TForm17;
class TForm18;
class TForm19;
class TForm20;
class TForm21;
class TForm22;
class TForm23;
class TForm24;
class TForm25;
class TForm26;
class TForm27;
class TForm28;
class TForm29;
class TForm30;
class TForm31;

// Every screen of the textbook, created once at start-up in this order and kept for the
// life of the process. Handlers reach the screens they show and hide through it.
struct ScreenRegistry {
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm6* Form6 = nullptr;
    TForm7* Form7 = nullptr;
    TForm9* Form9 = nullptr;
    TForm10* Form10 = nullptr;
    TForm11* Form11 = nullptr;
    TForm12* Form12 = nullptr;
    TForm13* Form13 = nullptr;
    TForm14* Form14 = nullptr;
    TForm15* Form15 = nullptr;
    TForm16* Form16 = nullptr;
    TForm17* Form17 = nullptr;
    TForm18* Form18 = nullptr;
    TForm19* Form19 = nullptr;
    TForm20* Form20 = nullptr;
    TForm21* Form21 = nullptr;
    TForm22* Form22 = nullptr;
    TForm23* Form23 = nullptr;
    TForm24* Form24 = nullptr;
    TForm25* Form25 = nullptr;
    TForm26* Form26 = nullptr;
    TForm27* Form27 = nullptr;
    TForm28* Form28 = nullptr;
    TForm29* Form29 = nullptr;
    TForm30* Form30 = nullptr;
    TForm31* Form31 = nullptr;

    // In creation order.
    std::vector<platform::Form*> order;
    platform::Form* find(const QString& name) const;
};

// The program's one registry.
ScreenRegistry& Screens();

// Creates every screen in registry order: build from its description (hidden), store it,
// then run its creation hook. `splashCreated` runs once Form1 exists, before the next
// screen is built. Throws platform::BuildError when a screen cannot be built.
void createScreens(ScreenRegistry& registry, const std::function<void()>& splashCreated = {});
// Destroys them in the reverse order, at program end.
void destroyScreens(ScreenRegistry& registry);
