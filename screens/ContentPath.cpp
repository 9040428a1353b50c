#include "screens/ContentPath.h"

#include "files/ContentNames.h"

#include <QFile>

namespace screens {

QByteArray contentRoot()
{
    return files::currentRoot();
}

QString contentPath(const QString& root, const QString& literal)
{
    QString relative = literal;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // At the file system's root the separator is already there; doubling it would make
    // "//1/lab5.htm", which a file URL reads as a host named "1".
    if (root.endsWith(QLatin1Char('/')) && relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return root + relative;
}

QString contentPath(const QString& root, std::string_view literal)
{
    return contentPath(root, QString::fromUtf8(literal.data(), qsizetype(literal.size())));
}

QByteArray contentFile(const QByteArray& root, std::string_view literal)
{
    QByteArray relative(literal.data(), qsizetype(literal.size()));
    relative.replace('\\', '/');
    if (auto found = files::resolveContentPath(root, relative))
        return *found;
    if (root.endsWith('/') && relative.startsWith('/'))
        relative.remove(0, 1);
    return root + relative;
}

} // namespace screens
