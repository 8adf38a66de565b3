// engine/text/Font.cpp — the one place stb_truetype's implementation is compiled.
#include "engine/text/Font.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "engine/text/FontFileValidator.h"

// stb's internal asserts fire on malformed data as well as on its own bugs; the data cases
// are all clamped right after the assert, and the validator has already refused the files
// that would matter, so a damaged font must not abort the game.
#define STBTT_assert(x) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

// FromFile tests this limit before allocating, and FromBytes tests it again for callers that bring
// their own bytes.
constexpr std::size_t kMaxFontFileBytes = 64u * 1024u * 1024u;
constexpr int kMaxBitmapSide = 2048;
constexpr std::size_t kMaxCachedPairs = 16384;

// stbtt_InitFont, with the table offsets the validator found and with the CFF reader
// bounded by the real table length (stb's own init lets it roam 512 MB past the table).
bool InitFont(stbtt_fontinfo& info, unsigned char* data, const FontTables& t) {
    // Table offsets count from the start of the file, so fontstart is 0. An offset of 0 means the
    // table is absent, and both stb and HasKerning read it that way.
    info = stbtt_fontinfo{};
    info.data = data;
    info.fontstart = 0;
    info.numGlyphs = t.numGlyphs;
    info.loca = static_cast<int>(t.loca);
    info.head = static_cast<int>(t.head);
    info.glyf = static_cast<int>(t.glyf);
    info.hhea = static_cast<int>(t.hhea);
    info.hmtx = static_cast<int>(t.hmtx);
    info.kern = static_cast<int>(t.kern);
    info.gpos = static_cast<int>(t.gpos);
    info.svg = 0;  // we never draw SVG glyphs
    info.index_map = static_cast<int>(t.indexMap);
    info.indexToLocFormat = t.indexToLocFormat;
    // stb picks the outline reader by whether cff has a size, so a TrueType font must leave here
    // with every CFF buffer empty.
    info.cff = stbtt__new_buf(nullptr, 0);
    info.charstrings = info.gsubrs = info.subrs = info.fontdicts = info.fdselect = info.cff;
    if (t.glyf != 0) return true;

    info.cff = stbtt__new_buf(data + t.cff, t.cffLength);
    // b is a second cursor over the same table. The INDEX blocks lie back to back, and each
    // stbtt__cff_get_index moves b past one, so these calls must stay in file order even where the
    // result is dropped.
    stbtt__buf b = info.cff;
    stbtt__buf_skip(&b, 2);
    stbtt__buf_seek(&b, static_cast<int>(stbtt__buf_get8(&b)));  // header size
    stbtt__cff_get_index(&b);                                      // name INDEX
    stbtt__buf topDictIndex = stbtt__cff_get_index(&b);
    // An INDEX without entries is only its two-byte count, so fewer than 3 bytes means there is no
    // top DICT. The assert that would catch this in stb is compiled out.
    if (topDictIndex.size < 3) return false;
    stbtt__buf topDict = stbtt__cff_index_get(topDictIndex, 0);
    stbtt__cff_get_index(&b);  // string INDEX
    info.gsubrs = stbtt__cff_get_index(&b);

    // stbtt__dict_get_ints leaves its output alone when the operator is missing, so these are the
    // defaults: charstring type 2, and 0 for an absent offset. Two-byte operators (12, then n) are
    // written 0x100 | n.
    stbtt_uint32 charstringType = 2, charstrings = 0, fdArray = 0, fdSelect = 0;
    stbtt__dict_get_ints(&topDict, 17, 1, &charstrings);
    stbtt__dict_get_ints(&topDict, 0x100 | 6, 1, &charstringType);
    stbtt__dict_get_ints(&topDict, 0x100 | 36, 1, &fdArray);
    stbtt__dict_get_ints(&topDict, 0x100 | 37, 1, &fdSelect);
    info.subrs = stbtt__get_subrs(b, topDict);
    // The offsets are unsigned, so a negative operand turns into a huge value and fails the length
    // comparison too. This must come before the casts to int below.
    if (charstringType != 2 || charstrings == 0 || charstrings >= t.cffLength) return false;
    if (fdArray != 0) {  // a CID-keyed font, like Noto CJK
        if (fdSelect == 0 || fdArray >= t.cffLength || fdSelect >= t.cffLength) return false;
        stbtt__buf_seek(&b, static_cast<int>(fdArray));
        info.fontdicts = stbtt__cff_get_index(&b);
        // The length of the glyph-to-font-dict map is not known here, so its buffer simply runs to
        // the end of the table.
        info.fdselect = stbtt__buf_range(&b, static_cast<int>(fdSelect), b.size - static_cast<int>(fdSelect));
    }
    stbtt__buf_seek(&b, static_cast<int>(charstrings));
    info.charstrings = stbtt__cff_get_index(&b);
    return info.charstrings.size > 0;
}

// Whether a glyph is the first of any pair the GPOS pair-adjustment lookups cover, walked
// the way stbtt__GetGlyphGPOSInfoAdvance walks them (the validator has bounded every
// offset). Most glyphs of Chinese text are not, and knowing it skips the whole search.
bool StartsGposPair(const stbtt_fontinfo& info, int glyph) {
    // Offsets nest: the lookup list counts from the GPOS table, each lookup from the list, each
    // subtable from its lookup and each coverage table from its subtable.
    stbtt_uint8* data = info.data + info.gpos;
    if (ttUSHORT(data) != 1 || ttUSHORT(data + 2) != 0) return false;
    stbtt_uint8* lookupList = data + ttUSHORT(data + 8);
    const int lookupCount = ttUSHORT(lookupList);
    for (int i = 0; i < lookupCount; ++i) {
        stbtt_uint8* lookup = lookupList + ttUSHORT(lookupList + 2 + 2 * i);
        // Type 2 is pair adjustment, the only kind stb reads.
        if (ttUSHORT(lookup) != 2) continue;
        const int subtables = ttUSHORT(lookup + 4);
        for (int s = 0; s < subtables; ++s) {
            stbtt_uint8* table = lookup + ttUSHORT(lookup + 6 + 2 * s);
            // Coverage alone decides, so true only means that the glyph may kern; the pair can
            // still come out as 0. False is final, which is what lets KerningUnits stop early.
            if (stbtt__GetCoverageIndex(table + ttUSHORT(table + 2), glyph) != -1) return true;
        }
    }
    return false;
}

}  // namespace

struct Font::Impl {
    // info.data points into this buffer, so it must not be resized or replaced once InitFont has
    // run.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    int unitsPerEm = 0;
    int ascent = 0, descent = 0, lineGap = 0;
    // Characters the font lacks are kept here too, so they are not searched for again.
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    // Per glyph, for GPOS fonts: 0 not yet known, 1 may kern as the left glyph, 2 never.
    mutable std::vector<std::uint8_t> kernsAsLeft;
    // Pairs already looked up (left << 16 | right); bounded, as text can be anything.
    mutable std::unordered_map<std::uint32_t, std::int16_t> pairs;
};


// These are defined here because unique_ptr needs the complete Impl to destroy it. A moved-from
// Font has a null impl_ and behaves like one that failed to load.
Font::Font() = default;
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

Font Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    Font font;
    font.name_ = std::move(name);
    if (bytes.size() > kMaxFontFileBytes) {
        font.error_ = "file too large to be a font";
        return font;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // The validator corrects some character map fields in place, so it has to run on the very
    // buffer stb will read, and before InitFont.
    const FontCheck check = FontFileValidator::Validate(impl->bytes);
    if (!check.ok) {
        font.error_ = check.error;
        return font;
    }
    if (!InitFont(impl->info, impl->bytes.data(), check.tables)) {
        font.error_ = "unreadable CFF outlines";
        return font;
    }
    impl->unitsPerEm = check.tables.unitsPerEm;
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // impl_ is set last, so a non-null impl_ means every step passed; each failure above returns
    // with error_ set and impl_ null.
    font.impl_ = std::move(impl);
    return font;
}

Font Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Font font;
        font.name_ = path;
        font.error_ = "cannot open the file";
        return font;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, hence the sign test before the cast. An empty file passes here
    // and is then refused by the validator as too small.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFontFileBytes) {
        Font font;
        font.name_ = path;
        font.error_ = size < 0 ? "cannot read the file" : "file too large to be a font";
        return font;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size) {
        Font font;
        font.name_ = path;
        font.error_ = "cannot read the file";
        return font;
    }
    return FromBytes(std::move(bytes), path);
}

bool Font::IsLoaded() const { return impl_ != nullptr; }

int Font::UnitsPerEm() const { return impl_ ? impl_->unitsPerEm : 0; }

float Font::ScaleForPixelSize(float pixelSize) const {
    // Written as !(pixelSize > 0) so that NaN is caught as well. The validator guarantees at least
    // 16 units per em, so the division is sound: 28 pixels over 1000 units gives 0.028.
    if (!impl_ || !(pixelSize > 0.0f) || !std::isfinite(pixelSize)) return 0.0f;
    return pixelSize / static_cast<float>(impl_->unitsPerEm);
}

int Font::FindGlyphIndex(char32_t codepoint) const { return LookUp(codepoint).index; }

Font::Glyph Font::LookUp(char32_t codepoint) const {
    if (!impl_) return {};
    const auto found = impl_->glyphs.find(codepoint);
    if (found != impl_->glyphs.end()) return found->second;
    Glyph glyph;
    // Values above the last Unicode code point never reach stb; they keep index 0 and count as
    // missing.
    if (codepoint <= 0x10FFFF) {
        glyph.index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
        // A character map pointing past the glyph count is as good as no glyph.
        if (glyph.index < 0 || glyph.index >= impl_->info.numGlyphs) glyph.index = 0;
    }
    if (glyph.index != 0) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph.index, &advance, &bearing);
        glyph.advanceUnits = advance;
    } else {
        // With 1000 units per em a missing character advances 500 units.
        glyph.advanceUnits = impl_->unitsPerEm / 2;
    }
    impl_->glyphs.emplace(codepoint, glyph);
    return glyph;
}

bool Font::HasKerning() const { return impl_ && (impl_->info.gpos != 0 || impl_->info.kern != 0); }

int Font::KerningUnits(int leftGlyph, int rightGlyph) const {
    if (!HasKerning() || leftGlyph <= 0 || rightGlyph <= 0) return 0;
    // This bound protects the kernsAsLeft index below, and since glyph counts are 16-bit it also
    // keeps both halves of the pair key from overlapping.
    if (leftGlyph >= impl_->info.numGlyphs || rightGlyph >= impl_->info.numGlyphs) return 0;
    if (impl_->info.gpos != 0) {
        std::vector<std::uint8_t>& known = impl_->kernsAsLeft;
        if (known.empty()) known.assign(static_cast<std::size_t>(impl_->info.numGlyphs), 0);
        std::uint8_t& state = known[static_cast<std::size_t>(leftGlyph)];
        // The coverage walk runs once per left glyph. A result of 2 ends the call without asking
        // the kern table, so GPOS wins whenever the font has both.
        if (state == 0) state = StartsGposPair(impl_->info, leftGlyph) ? 1 : 2;
        if (state == 2) return 0;
    }
    // Left 5 and right 7 give 5 * 65536 + 7 = 327687.
    const std::uint32_t key = (static_cast<std::uint32_t>(leftGlyph) << 16) | static_cast<std::uint32_t>(rightGlyph);
    if (const auto found = impl_->pairs.find(key); found != impl_->pairs.end()) return found->second;
    const int units = stbtt_GetGlyphKernAdvance(&impl_->info, leftGlyph, rightGlyph);
    // When full, the whole cache is dropped and refills from use; entries are only copies of what
    // the font says, so nothing is lost. Pairs that kern by 0 are stored too.
    if (impl_->pairs.size() >= kMaxCachedPairs) impl_->pairs.clear();
    impl_->pairs.emplace(key, static_cast<std::int16_t>(units));
    return units;
}

FontVerticalMetrics Font::VerticalMetrics(float pixelSize) const {
    const float scale = ScaleForPixelSize(pixelSize);
    // A zero scale also stands for a font that is not loaded, so this test must come before impl_
    // is used.
    if (scale == 0.0f) return {};
    return {static_cast<float>(impl_->ascent) * scale, static_cast<float>(impl_->descent) * scale,
            static_cast<float>(impl_->lineGap) * scale};
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    return static_cast<float>(LookUp(codepoint).advanceUnits) * ScaleForPixelSize(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    // Missing characters have index 0, for which KerningUnits returns 0.
    return static_cast<float>(KerningUnits(LookUp(left).index, LookUp(right).index)) *
           ScaleForPixelSize(pixelSize);
}

GlyphBitmap Font::RasterizeGlyph(char32_t codepoint, float pixelSize) const {
    GlyphBitmap bitmap;
    const float scale = ScaleForPixelSize(pixelSize);
    if (scale == 0.0f || pixelSize > kMaxRasterPixelSize) return bitmap;
    const Glyph glyph = LookUp(codepoint);
    // The advance is filled in before the early returns below, so missing, blank and oversized
    // glyphs still move the pen.
    bitmap.advance = static_cast<float>(glyph.advanceUnits) * scale;
    if (glyph.index == 0) return bitmap;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in whole pixels, y down, relative to the pen on the baseline. The drawing call
    // below must use the same scale and zero shift, or the outline would not fit the box.
    stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, glyph.index, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // A damaged outline can claim an absurd box; such a glyph is simply not drawn.
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.xoff = x0;
    bitmap.yoff = y0;
    // Rows are packed without padding, so the stride passed to stb equals the width. The side
    // limit caps this at 2048 * 2048 = 4194304 bytes.
    bitmap.alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_MakeGlyphBitmapSubpixel(&impl_->info, bitmap.alpha.data(), width, height, width, scale, scale,
                                  0.0f, 0.0f, glyph.index);
    return bitmap;
}

}  // namespace engine
