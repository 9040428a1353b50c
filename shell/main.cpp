#include "core/desktop/Desktop.h"
#include "core/forms/Types.h"
#include "core/startup/ScreensModule.h"
#include "core/startup/Startup.h"

#include <QApplication>

int main(int, char** argv)
{
    platform::preferPlaceableWindows();
    prepareProcess();
    std::vector<QByteArray> args = applicationArguments(argv[0]);
    std::vector<char*> argp;
    argp.reserve(args.size() + 1);
    for (QByteArray& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    int argc = int(args.size());
    // After every change the program makes to its environment: the reader runs beside it.
    platform::readFontConfigurationAhead();
    QApplication qapp(argc, argp.data());
    return runTextbook(&loadScreensModule);
}
