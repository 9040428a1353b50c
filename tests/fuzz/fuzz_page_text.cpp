// The text, title and links the search takes out of a page of any bytes.
#include "search/PageText.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const search::PageText page = search::extractText(bytes);
    (void)page;
    return 0;
}
