#include "files/PageCharset.h"

#include "files/ContentNames.h"

#include <QRegularExpression>
#include <algorithm>

namespace files {

namespace {
// As far into the page as its declaration is looked for (office exports put a long comment
// before it now and then).
constexpr qsizetype kPrescan = 4096;
} // namespace

bool hasStaleWindows1251Meta(const QByteArray& bytes)
{
    static const QRegularExpression meta(
        QStringLiteral("<meta[^>]*?charset\\s*=\\s*[\"']?\\s*(windows-1251|cp1251|x-cp1251|"
                       "win-1251)[\"'\\s;>/]"),
        QRegularExpression::CaseInsensitiveOption);
    if (!meta.match(QString::fromLatin1(bytes.left(kPrescan))).hasMatch())
        return false;
    const bool multiByte = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return multiByte && isValidUtf8(bytes);
}

} // namespace files
