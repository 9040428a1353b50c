#pragma once

#include <cstddef>
#include <string_view>

// Every screen of the textbook by its number, in creation order: the splash card first, then
// the main menu, then the content screens. Screen N is the class TForm<N>, the registry's
// member Form<N> and the window named "Form<N>". A new content screen is one entry here and
// its own module, screens/Unit<N>.h and .cpp (the build collects the modules' headers).
// clang-format off
#define TEXTBOOK_SCREENS(X)                                                                    \
    X(1) X(2) X(6) X(7) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) \
        X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)
// clang-format on

// The window names, in creation order.
inline constexpr std::string_view kScreenNames[] = {
#define TEXTBOOK_SCREEN_NAME(n) "Form" #n,
    // One literal a screen, each made of two pasted together, which clang-tidy takes for a
    // missing comma.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    TEXTBOOK_SCREENS(TEXTBOOK_SCREEN_NAME)
#undef TEXTBOOK_SCREEN_NAME
};
inline constexpr std::size_t kScreenCount = std::size(kScreenNames);

// The splash card is up while the others are built.
static_assert(kScreenNames[0] == "Form1");
