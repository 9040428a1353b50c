// A page's charset as the search reads it, and the windows-1251 and UTF-8 helpers the names
// and the pages share.
#include "files/Charsets.h"
#include "search/Charset.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const search::Decoded page = search::decodePage(bytes);
    (void)page;
    // windows-1251 has a character for every byte, one each.
    const QString text = files::fromWindows1251(bytes);
    if (text.size() != bytes.size())
        std::abort();
    const QByteArray utf8 = files::windows1251ToUtf8(bytes);
    if (!files::isValidUtf8(utf8) || QString::fromUtf8(utf8) != text)
        std::abort();
    // The validator agrees with Qt's own decoder, byte for byte.
    QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(qt(bytes));
    if (files::isValidUtf8(bytes) == qt.hasError())
        std::abort();
    return 0;
}
