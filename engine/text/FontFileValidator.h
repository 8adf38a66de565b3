// engine/text/FontFileValidator.h — checks a font file before stb_truetype touches it.
//
// stb_truetype trusts every offset in the file it is given; a truncated or damaged font
// would make it read past the end of the buffer. Fonts on disk are outside input, so before
// a Font hands bytes to stb we walk every structure stb will follow (table directory,
// metrics, the Unicode character map, TrueType outlines, GPOS/kern kerning) and refuse the
// file with a readable reason when any of it points outside the file. CFF outlines are
// bounded separately: Font gives stb's CFF reader the real table length.
//
// Kerning is optional: a font whose kerning data is broken still loads, without kerning.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Where the tables stb reads are, as byte offsets from the start of the file (0: absent).
struct FontTables {
    std::uint32_t cmap = 0, head = 0, hhea = 0, hmtx = 0, maxp = 0;
    std::uint32_t loca = 0, glyf = 0;
    std::uint32_t cff = 0, cffLength = 0;
    std::uint32_t kern = 0;   // 0 when absent or unusable
    std::uint32_t gpos = 0;   // 0 when absent or unusable
    std::uint32_t indexMap = 0;  // the Unicode cmap subtable stb will use
    int numGlyphs = 0;
    int unitsPerEm = 0;
    int indexToLocFormat = 0;
};

struct FontCheck {
    bool ok = false;
    std::string error;  // why the file was refused, when !ok
    FontTables tables;
};

class FontFileValidator {
public:
    // bytes is mutable because a few redundant fields (the cmap format 4 search hints)
    // are rewritten from the segment count rather than trusted.
    static FontCheck Validate(std::span<std::uint8_t> bytes);
};

}  // namespace engine
