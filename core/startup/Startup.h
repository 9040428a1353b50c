#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

class TForm1;
struct ScreensModule;

// The argument list the application object is made with. The textbook reads no command
// line of its own: Qt gets the program's name and the web engine's switches, nothing else.
// It must outlive the application object, which keeps argc and argv.
class ApplicationArguments {
public:
    explicit ApplicationArguments(const char* programName);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    int& argc() { return m_argc; }
    char** argv() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_args;
    std::vector<char*> m_pointers; // into m_args, then a null
    int m_argc = 0;
};

// Settings that must be in place before the application object exists.
void prepareProcess();

// Loads the toolkit's translations for the reader's language (Russian when the session has
// none); before any window exists.
void installTranslations();

// Everything after the application object: fonts, icon, the splash card, then the screens
// module (loadScreensModule() in the program) with every other screen, the event loop, the end.
int runTextbook(const std::function<const ScreensModule&()>& loadScreens);

// What a second start of the textbook by the same user on the same display asks of the
// running one: its main menu in front, shown again if it was closed. While the splash card
// is up the menu is still to come, and nothing changes.
void bringMainMenuToFront();

// Puts the splash card on the screen, mapped and painted, while the other screens are still
// to be built; its count is held until the event loop runs.
void showSplashFirst(TForm1& splash);
// Lets the splash count go: the first tick comes from the event loop.
void startSplashCount(TForm1& splash);
