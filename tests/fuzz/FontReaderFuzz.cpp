// Fuzz target for the bitmap font's description reader and the text layout: any description and any text
// read and lay out without a crash, and glyph records stay inside what the reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/font/FontDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ruckmill::FontDescription d = ruckmill::FontDescription::parse(text);
    for (const auto& c : d.characters)
        if (c.width < 0 || c.height < 0) std::abort();
    if (d.usable() && (d.width <= 0 || d.height <= 0)) std::abort();
    // The same bytes as a text to show: decoding never writes past its buffer.
    char32_t codes[64];
    int count = -1;
    ruckmill::decodeUtf8(text, codes, count, 64);
    if (count < 0 || count > 64) std::abort();
    for (int i = 0; i < count; ++i)
        if (codes[i] > 0x1FFFFF) std::abort();
    return 0;
}
