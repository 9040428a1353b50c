#pragma once

struct ScreenRegistry;

// Every screen but the splash card, with the web engine, the media layer and the search of
// the whole textbook, is a module of its own (textbook3d-screens.so): the program loads it
// once the card is on the screen, so the card does not wait for those libraries to load.
struct ScreensModule {
    // Builds every screen after Form1 in registry order, with their creation hooks.
    // Throws platform::BuildError when a screen cannot be built.
    void (*createScreens)(ScreenRegistry& registry);
    // Once every screen exists, before the event loop: what waits for the hand-over.
    void (*screensCreated)(ScreenRegistry& registry);
    // At the end, once the screens are destroyed: the search and the web engine go.
    void (*shutdown)();
};

// The module's one entry point.
extern "C" const ScreensModule* textbook3d_screens_module();
using ScreensModuleEntry = const ScreensModule* (*)();

// Finds and loads the module that lies with the program (never one from the content or the
// current folder). Throws platform::BuildError, with what is missing, when it cannot.
const ScreensModule& loadScreensModule();
