#include "core/desktop/Desktop.h"
#include "core/desktop/SingleCopy.h"
#include "core/forms/Types.h"
#include "core/startup/ScreensModule.h"
#include "core/startup/Startup.h"
#include "files/CodeBuffers.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const kHelp
    = "Использование: textbook3d\n"
      "\n"
      "Электронный учебник «3D Графика и анимация». Материалы курса (папки 1, Video и\n"
      "Present) учебник берёт из той папки, в которой его запустили. Проверить папку:\n"
      "textbook3d-check ПАПКА. Справка: man textbook3d.\n"
      "\n"
      "  -h, --help   показать эту справку\n"
      "  --version    показать версию программы\n";

} // namespace

int main(int argc, char** argv)
{
    // Asked only for its version or its help, the program prints it and ends; every other
    // start, with whatever arguments, is the textbook's own.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("textbook3d " TEXTBOOK_VERSION "\n", stdout);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    files::prepareCodeBuffers();
    platform::preferPlaceableWindows();
    // Without a display the toolkit would abort, and leave a core dump.
    if (const QString missing = platform::missingDisplay(); !missing.isEmpty()) {
        std::fprintf(stderr, "textbook3d: %s\n", missing.toLocal8Bit().constData());
        return 1;
    }
    // A second start of the same student's on the same display brings the first to the front.
    platform::SingleCopy single;
    if (single.handedToRunningCopy())
        return 0;
    prepareProcess();
    ApplicationArguments args(argv[0]);
    // After every change the program makes to its environment: the reader runs beside it.
    platform::readFontConfigurationAhead();
    QApplication qapp(args.argc(), args.argv());
    single.serve(&bringMainMenuToFront);
    return runTextbook(&loadScreensModule);
}
