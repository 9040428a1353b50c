#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What the header of an AVI file says, read without any decoder: enough to tell a file that
// is no AVI, one cut off, the codes of its streams, and the palette of an 8-bit picture.
struct AviStream {
    std::string type; // "vids", "auds", ...
    std::string handler; // the stream header's four-character code, as written
    uint32_t format = 0; // a picture's compression code, or a sound's format tag
    int32_t width = 0;
    int32_t height = 0; // negative: rows stored top-down
    int bitCount = 0;
    std::vector<uint32_t> palette; // as stored: blue, green, red, reserved
};

struct AviHeader {
    bool riff = false; // "RIFF" ... "AVI "
    uint64_t declaredSize = 0; // what the RIFF chunk says the file holds
    uint64_t fileSize = 0;
    bool headerComplete = false; // the stream headers are all inside the file
    std::vector<AviStream> streams;

    bool cutOff() const { return riff && (!headerComplete || fileSize < declaredSize); }
};

AviHeader readAviHeader(const std::string& path);
AviHeader parseAviHeader(const std::string& bytes, uint64_t fileSize);

// A four-character code as text: printable characters kept, others as hexadecimal.
std::string fourCC(uint32_t code);

} // namespace platform
