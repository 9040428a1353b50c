#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QUrl>
#include <optional>

// Pages saved on the author's Windows computer often link to their own disk
// ("file:///C:/Курс/1/lab2.htm", "C:\Курс\1\lab2.htm", the old "file:///C|/..."). The course
// folder holds the same files somewhere below such a path.
namespace files {

struct AuthorPath {
    QChar drive; // upper case
    QByteArrayList parts; // the names after the drive, UTF-8 as the link spells them
    // "C:\Курс\1\lab2.htm", as the author's system showed it.
    QString shown() const;
};

// The path on the author's disk that a link's URL names; nothing for any other URL.
std::optional<AuthorPath> authorPath(const QUrl& url);

// The file under `root` that the longest tail of the author's path names ("1/lab2.htm" of
// "C:\Курс\1\lab2.htm"), found as resolveContentPath finds names; nothing when no tail does.
std::optional<QByteArray> resolveAuthorPath(const QByteArray& root, const AuthorPath& path);

} // namespace files
