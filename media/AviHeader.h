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

    // A picture stream whose frames have no size or no bits: nothing can be drawn of it.
    bool emptyPicture() const
    {
        return type == "vids" && (width == 0 || height == 0 || bitCount == 0);
    }
};

struct AviHeader {
    bool riff = false; // "RIFF" ... "AVI "
    uint64_t declaredSize = 0; // what the RIFF chunk says the file holds
    uint64_t fileSize = 0;
    bool headerComplete = false; // the stream headers are all inside the file
    std::vector<AviStream> streams;

    // A copy cut short: the header's lists, or the file the RIFF chunk announces, end early.
    bool cutOff() const { return riff && (!headerComplete || fileSize < declaredSize); }
    // The first picture stream that cannot show anything, or none.
    const AviStream* emptyPicture() const
    {
        for (const AviStream& s : streams)
            if (s.emptyPicture())
                return &s;
        return nullptr;
    }
};

AviHeader readAviHeader(const std::string& path);
AviHeader parseAviHeader(const std::string& bytes, uint64_t fileSize);

// A four-character code as text: printable characters kept, others as hexadecimal.
std::string fourCC(uint32_t code);

} // namespace platform
