#pragma once

#include <QByteArray>
#include <vector>

// The argument list the application object is made with. The textbook reads no command
// line of its own: Qt gets the program's name and the web engine's switches, nothing else.
std::vector<QByteArray> applicationArguments(const char* programName);

// Settings that must be in place before the application object exists.
void prepareProcess();

// Everything after the application object: fonts, icon, screens, the event loop, the end.
int runTextbook();
