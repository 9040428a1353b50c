#pragma once

#include <QStringList>

namespace platform::BrowserEngine {

// What the process must be started with for the web engine, decided before the engine itself
// is loaded: the program asks for it before its application object exists.

// Chromium switches to put on the program's own argument list before the application
// object exists: renderers shared by site, a cap on the scripts' memory, no network for the
// engine at all, and the sandbox off only when running as root, where it cannot start.
QStringList startupSwitches();
// Whether the machine has a graphics device to render with. Without one, OpenGL is emulated
// on the processor, which costs more than drawing in software.
bool hasRenderDevice();

} // namespace platform::BrowserEngine
