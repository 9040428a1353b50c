#include "core/desktop/Error.h"
#include "core/startup/ScreensModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {
// Where the module lies: next to the program in the build tree, in the program's own
// library folder once installed. Found from the program's own path, never from the
// current folder, which holds the course.
QStringList candidates()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("textbook3d-screens.so");
    return {QDir(bin).filePath(name),
        QDir::cleanPath(QDir(bin).filePath(QStringLiteral(TEXTBOOK_MODULE_DIR)) + u'/' + name)};
}
} // namespace

const ScreensModule& loadScreensModule()
{
    const QStringList paths = candidates();
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile())
            continue;
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw platform::BuildError(
                QStringLiteral("Учебник установлен не полностью: не загружается «%1» (%2)")
                    .arg(path, QString::fromLocal8Bit(::dlerror())));
        auto entry
            = reinterpret_cast<ScreensModuleEntry>(::dlsym(handle, "textbook3d_screens_module"));
        const ScreensModule* module = entry ? entry() : nullptr;
        if (!module)
            throw platform::BuildError(
                QStringLiteral("Учебник установлен не полностью: «%1» — не модуль экранов учебника")
                    .arg(path));
        return *module;
    }
    throw platform::BuildError(
        QStringLiteral("Учебник установлен не полностью: нет файла «%1»").arg(paths.last()));
}
