#pragma once

// Files the tests write, for the tests with and without a display.

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testing {

// Writes a file, with the folders above it. False if it could not be written whole.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        qWarning() << "cannot write" << path << f.errorString();
        return false;
    }
    return f.write(data) == data.size() && f.flush();
}

} // namespace testing
