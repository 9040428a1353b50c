// The AVI header walk and the palette, on any bytes and any file size said beside them.
#include "media/AviHeader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const uint64_t fileSize : {uint64_t(size), uint64_t(size) / 2, uint64_t(size) << 20}) {
        const platform::AviHeader h = platform::parseAviHeader(bytes, fileSize);
        (void)h.cutOff();
        (void)h.emptyPicture();
        for (const platform::AviStream& s : h.streams) {
            if (s.palette.size() > 256 || s.type.size() > 4 || s.handler.size() > 4)
                std::abort();
            if (platform::fourCC(s.format).empty())
                std::abort();
        }
    }
    return 0;
}
