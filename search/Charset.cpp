#include "search/Charset.h"

#include "files/PageCharset.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

namespace search {

namespace {
// clang-format off
constexpr char16_t kHigh1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

// Browsers look for the declaration in the first 1024 bytes; office exports put a long
// comment before it now and then, so a little more is read.
constexpr qsizetype kPrescan = 4096;

QByteArray declaredCharset(const QByteArray& bytes)
{
    static const QRegularExpression meta(
        QStringLiteral("<meta[^>]*?charset\\s*=\\s*[\"']?\\s*([-A-Za-z0-9_.:]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(kPrescan));
    const QRegularExpressionMatch m = meta.match(head);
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

// The text, if the bytes are valid UTF-8.
std::optional<QString> asUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(bytes);
}
} // namespace

QString fromWindows1251(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *o++ = b < 0x80 ? QChar::fromLatin1(c) : QChar(kHigh1251[b - 0x80]);
    }
    return out;
}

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
        d.text = fromWindows1251(bytes);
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
        d.text = fromWindows1251(bytes);
    }
    return d;
}

} // namespace search
