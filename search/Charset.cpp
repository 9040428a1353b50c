#include "search/Charset.h"

#include "files/Charsets.h"
#include "files/PageCharset.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

namespace search {

namespace {
// Browsers look for the declaration in the first 1024 bytes; office exports put a long
// comment before it now and then, so a little more is read.
constexpr qsizetype kPrescan = 4096;

QByteArray declaredCharset(const QByteArray& bytes)
{
    // Lazily skipping inside the tag lets one pattern match both charset="utf-8" and
    // content="text/html; charset=windows-1251".
    static const QRegularExpression meta(
        QStringLiteral("<meta[^>]*?charset\\s*=\\s*[\"']?\\s*([-A-Za-z0-9_.:]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the tag can be sought before the charset is
    // known.
    const QString head = QString::fromLatin1(bytes.left(kPrescan));
    const QRegularExpressionMatch m = meta.match(head);
    // Lower case, because the name checks below compare exactly.
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

bool isUtf8Name(const QByteArray& name)
{
    return name == "utf-8" || name == "utf8";
}

bool is1251Name(const QByteArray& name)
{
    return name == "windows-1251" || name == "cp1251" || name == "x-cp1251" || name == "win-1251";
}

QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(bytes);
}

// The text, if the bytes are valid UTF-8.
std::optional<QString> asUtf8(const QByteArray& bytes)
{
    if (!files::isValidUtf8(bytes))
        return std::nullopt;
    return fromUtf8(bytes);
}
} // namespace

Decoded decodePage(const QByteArray& bytes)
{
    Decoded d;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        d.text = fromUtf8(QByteArrayView(bytes).sliced(3));
        return d;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(
            bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        d.text = utf16.decode(QByteArrayView(bytes).sliced(2));
        d.charset = Charset::Other;
        return d;
    }
    d.declared = declaredCharset(bytes);
    // A page converted to UTF-8 that still declares windows-1251 reads as it is now.
    if (is1251Name(d.declared) && files::hasStaleWindows1251Meta(bytes)) {
        d.text = fromUtf8(bytes);
        return d;
    }
    if (is1251Name(d.declared)) {
        d.charset = Charset::Windows1251;
        d.text = files::fromWindows1251(bytes);
        return d;
    }
    if (!d.declared.isEmpty() && !isUtf8Name(d.declared)) {
        QStringDecoder other(d.declared.constData());
        if (other.isValid()) {
            d.charset = Charset::Other;
            d.text = other.decode(bytes);
            return d;
        }
    }
    // The reader sees the page as the browser reads it: a declaration is followed even
    // where the bytes disagree; only an undeclared page is told by its bytes.
    if (isUtf8Name(d.declared)) {
        d.text = fromUtf8(bytes);
    } else if (std::optional<QString> text = asUtf8(bytes)) {
        d.text = std::move(*text);
    } else {
        d.charset = Charset::Windows1251;
        d.text = files::fromWindows1251(bytes);
    }
    return d;
}

} // namespace search
