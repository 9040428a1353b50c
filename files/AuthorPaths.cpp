/*
 * Turns a link that names a drive into the names below that drive, then looks for them under the
 * course root. authorPath() cuts the URL into parts, and resolveAuthorPath() drops leading parts
 * until resolveContentPath() finds a match. The parts stay bytes; only shown() makes text of them.
 */
#include "files/AuthorPaths.h"

#include "files/ContentNames.h"

#include <cctype>

namespace files {

namespace {

bool isDrive(const QByteArray& part)
{
    return part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0]))
        && (part[1] == ':' || part[1] == '|');
}

} // namespace

QString AuthorPath::shown() const
{
    QString out = drive + QStringLiteral(":");
    // Each name is decoded on its own, so one path may mix UTF-8 and windows-1251 names.
    for (const QByteArray& p : parts)
        out += QLatin1Char('\\') + QString::fromUtf8(isValidUtf8(p) ? p : windows1251ToUtf8(p));
    return out;
}

std::optional<AuthorPath> authorPath(const QUrl& url)
{
    QByteArray path;
    if (url.isLocalFile()) {
        path = localPath(url);
    } else if (url.scheme().size() == 1 && url.scheme().at(0).isLetter()) {
        // "C:\Курс\lab2.htm" in a page reads to the engine as an address of the scheme "c".
        path = url.scheme().toLatin1() + ':'
            + QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    } else {
        return std::nullopt;
    }
    path.replace('\\', '/');
    const QByteArrayList all = path.split('/');
    // The last drive in the path: a page-relative "C|/Курс/..." lies under the page's folder.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        if (!isDrive(all[i]))
            continue;
        AuthorPath out{QChar::fromLatin1(all[i][0]).toUpper(), {}};
        for (qsizetype j = i + 1; j < all.size(); ++j)
            if (!all[j].isEmpty() && all[j] != ".")
                out.parts.append(all[j]);
        // A bare drive such as "C:/" leaves no name to look for.
        if (out.parts.isEmpty())
            return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::optional<QByteArray> resolveAuthorPath(const QByteArray& root, const AuthorPath& path)
{
    // For "Курс", "1", "lab2.htm" the tries are "Курс/1/lab2.htm", "1/lab2.htm", then "lab2.htm".
    for (qsizetype from = 0; from < path.parts.size(); ++from) {
        // A tail that starts with ".." would climb above the root, which resolveContentPath()
        // refuses.
        if (path.parts[from] == "..")
            continue;
        if (auto found = resolveContentPath(root, path.parts.mid(from).join('/')))
            return found;
    }
    return std::nullopt;
}

} // namespace files
