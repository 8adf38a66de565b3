// tests/engine/text/FontTest.cpp — reading faces, measuring and rasterising glyphs, and
// surviving damaged font files.
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "tests/engine/text/TextTestFonts.h"

namespace {

using engine::Font;
using engine::GlyphBitmap;
using heatwave_test::ShippedBold;
using heatwave_test::ShippedRegular;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Fixture(const char* name) { return std::string(HEATWAVE_SOURCE_DIR) + "/tests/engine/text/fixtures/" + name; }

// An empty bitmap counts as 0; max_element would return the end iterator there, which must not be
// dereferenced.
int MaxAlpha(const GlyphBitmap& b) {
    return b.alpha.empty() ? 0 : *std::max_element(b.alpha.begin(), b.alpha.end());
}

// A character no game text uses, so the subset cannot contain it.
constexpr char32_t kAbsent = 0x9F98;  // 龘

TEST(Font, ShippedFacesLoadWithNotoMetrics) {
    for (const Font* font : {&ShippedRegular(), &ShippedBold()}) {
        ASSERT_TRUE(font->IsLoaded()) << font->Name() << ": " << font->LoadError();
        // The pixel figures in these tests rest on this: units times pixel size divided by 1000.
        EXPECT_EQ(font->UnitsPerEm(), 1000);
        const engine::FontVerticalMetrics m = font->VerticalMetrics(100.0f);
        // Noto Sans CJK: ascent 1.16 em, descent 0.288 em, no line gap.
        EXPECT_NEAR(m.ascent, 116.0f, 0.01f);
        // Descent is negative because it is measured upwards from the baseline, so the line height
        // subtracts it: 116 + 28.8 + 0 = 144.8.
        EXPECT_NEAR(m.descent, -28.8f, 0.01f);
        EXPECT_NEAR(m.LineHeight(), 144.8f, 0.01f);
        // Ideographs are one em wide.
        EXPECT_NEAR(font->Advance(U'热', 28.0f), 28.0f, 0.001f);
        // Glyph 0 is the font's "missing" glyph, so any other index means the character is mapped.
        EXPECT_NE(font->FindGlyphIndex(U'A'), 0);
    }
}

TEST(Font, RegularAndBoldAreDifferentFaces) {
    const GlyphBitmap regular = ShippedRegular().RasterizeGlyph(U'浪', 40.0f);
    const GlyphBitmap bold = ShippedBold().RasterizeGlyph(U'浪', 40.0f);
    ASSERT_FALSE(regular.alpha.empty());
    ASSERT_FALSE(bold.alpha.empty());
    // The sum of alpha measures ink: a half-covered edge pixel counts about half, so antialiasing
    // does not skew the comparison as counting pixels would.
    long inkRegular = 0, inkBold = 0;
    for (auto a : regular.alpha) inkRegular += a;
    for (auto a : bold.alpha) inkBold += a;
    EXPECT_GT(inkBold, inkRegular * 5 / 4);  // bold strokes carry clearly more ink
}

TEST(Font, RasterizedIdeographSitsOnTheBaseline) {
    const float size = 28.0f;
    const GlyphBitmap g = ShippedRegular().RasterizeGlyph(U'热', size);
    ASSERT_GT(g.width, 0);
    ASSERT_GT(g.height, 0);
    // One byte per pixel, with no padding at the end of a row.
    EXPECT_EQ(g.alpha.size(), static_cast<std::size_t>(g.width * g.height));
    EXPECT_EQ(MaxAlpha(g), 255);                 // solid strokes
    EXPECT_NEAR(g.advance, size, 0.001f);
    // Bitmap offsets grow downwards from the baseline, so yoff is negative for a top edge above it
    // and yoff + height is the bottom edge.
    EXPECT_LT(g.yoff, 0);                         // the top is above the baseline
    // 1.16 * 28 = 32.48, rounded up to whole pixels.
    EXPECT_LE(-g.yoff, 33);                       // ... but not above the ascent (32.5 px)
    EXPECT_GE(g.yoff + g.height, 0);              // 热's dots reach the baseline
    EXPECT_LE(g.width, 30);
    EXPECT_GE(g.xoff, 0);
}

// Blank and missing glyphs both give an empty bitmap, but for different reasons: the space is
// mapped and has no outline, while the absent character maps to glyph 0. Both keep an advance, so
// text around them stays apart.
TEST(Font, BlankAndMissingGlyphsDrawNothingButAdvance) {
    const Font& font = ShippedRegular();
    const GlyphBitmap space = font.RasterizeGlyph(U' ', 28.0f);
    EXPECT_TRUE(space.alpha.empty());
    EXPECT_GT(space.advance, 0.0f);

    EXPECT_EQ(font.FindGlyphIndex(kAbsent), 0);
    EXPECT_FALSE(font.HasGlyph(0x1F600));  // emoji are pictures, not text
    const GlyphBitmap missing = font.RasterizeGlyph(kAbsent, 28.0f);
    EXPECT_TRUE(missing.alpha.empty());
    EXPECT_EQ(missing.width, 0);
    EXPECT_NEAR(missing.advance, 14.0f, 0.001f);  // half an em
    EXPECT_NEAR(font.Advance(kAbsent, 28.0f), 14.0f, 0.001f);
    // The last Unicode code point is 0x10FFFF, so this is the first value outside the range; it
    // must count as missing.
    EXPECT_EQ(font.FindGlyphIndex(0x110000), 0);  // beyond Unicode
}

TEST(Font, KerningTightensLatinPairs) {
    const Font& font = ShippedRegular();
    ASSERT_TRUE(font.HasKerning());
    // Kerning is negative when a pair moves closer. At 100 px on a 1000-unit em, -0.5 px is 5
    // units and the -3 px below is 30.
    EXPECT_LT(font.Kerning(U'A', U'V', 100.0f), -0.5f);
    EXPECT_LT(font.Kerning(U'T', U'o', 100.0f), -3.0f);
    EXPECT_EQ(font.Kerning(U'热', U'浪', 100.0f), 0.0f);
    // Kerning takes characters, KerningUnits takes glyph indices. Glyph 0 on either side stands
    // for a missing character; here it is the left one, and the pair gets no adjustment.
    EXPECT_EQ(font.KerningUnits(0, font.FindGlyphIndex(U'A')), 0);
}

TEST(Font, NonsensePixelSizesGiveEmptyBitmaps) {
    const Font& font = ShippedRegular();
    // The comparison size <= 0 is false for NAN and INFINITY, so they need cases of their own.
    // 5000 is finite and positive but still refused as too large.
    for (const float size : {0.0f, -12.0f, NAN, INFINITY, 5000.0f}) {
        const GlyphBitmap g = font.RasterizeGlyph(U'热', size);
        EXPECT_TRUE(g.alpha.empty()) << size;
        EXPECT_EQ(g.width, 0) << size;
    }
    EXPECT_EQ(font.VerticalMetrics(-1.0f).LineHeight(), 0.0f);
}

TEST(Font, ReadsTrueTypeOutlinesAndComposites) {
    const Font font = Font::FromFile(Fixture("MiniTrueType.ttf"));
    ASSERT_TRUE(font.IsLoaded()) << font.LoadError();
    const GlyphBitmap a = font.RasterizeGlyph(U'A', 50.0f);
    const GlyphBitmap z = font.RasterizeGlyph(U'Z', 50.0f);  // "A" drawn as a component, moved right
    ASSERT_FALSE(a.alpha.empty());
    ASSERT_FALSE(z.alpha.empty());
    EXPECT_EQ(z.width, a.width);
    EXPECT_EQ(z.height, a.height);
    EXPECT_EQ(z.yoff, a.yoff);
    // The shift is a whole number of pixels, 600 * 50 / 1000 = 30, so both glyphs fall on the
    // pixel grid alike. That is why the bitmaps can be compared byte for byte; at a size giving a
    // fractional shift the edges would differ.
    EXPECT_EQ(z.xoff, a.xoff + 30);  // 600 units at 50 px per 1000
    EXPECT_EQ(z.alpha, a.alpha);
    EXPECT_FALSE(font.RasterizeGlyph(U'，', 50.0f).alpha.empty());
}

// Following such a glyph's components would never end. The font is refused on loading, so no
// rasterising call can meet the loop. The test looks for the word "loop" in the message, so
// rewording the error means changing this too.
TEST(Font, RefusesCompositeThatContainsItself) {
    const Font font = Font::FromFile(Fixture("CyclicComposite.ttf"));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_NE(font.LoadError().find("loop"), std::string::npos) << font.LoadError();
}

// Every one of these is refused with a reason, and the empty font still answers safely.
TEST(Font, DamagedFilesGiveAnEmptyFont) {
    const std::vector<std::uint8_t> real = ReadFile(std::string(HEATWAVE_SOURCE_DIR) + "/assets/fonts/NotoSansSC-Regular.otf");
    // ReadFile gives an empty vector when the file cannot be opened, and the copies below take
    // iterators and indices that would then be out of range.
    ASSERT_GT(real.size(), 1000u);

    // Twelve bytes are the fixed header of the file; the table records would start right after it.
    // Bytes 4 and 5 hold the number of tables, high byte first.
    std::vector<std::uint8_t> huge(real.begin(), real.begin() + 12);
    huge[4] = 0xFF;  // 65280 table records in a 12-byte file
    // A well-formed collection header: version 1.0, one font, whose offset 16 is exactly the end
    // of the data.
    std::vector<std::uint8_t> collection = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
    std::vector<std::uint8_t> tableOutside = real;
    // Table records start at byte 12 and hold the table's offset 8 bytes in. Changing its high
    // byte puts the offset at 0x7F000000 or more, about two thousand million.
    tableOutside[12 + 8] = 0x7F;  // the first table's offset far past the end
    std::vector<std::uint8_t> garbage(4096);
    // The C++ standard fixes the output of mt19937 for a given seed, so these bytes are the same
    // on every platform.
    std::mt19937 random(7);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"three bytes", {0x00, 0x01, 0x00}},
        {"random bytes", garbage},
        {"text file", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't', '!', '\n'}},
        {"directory larger than the file", huge},
        {"font collection", collection},
        {"truncated to half", std::vector<std::uint8_t>(real.begin(), real.begin() + static_cast<long>(real.size() / 2))},
        {"table outside the file", tableOutside},
    };
    for (const auto& c : cases) {
        const Font font = Font::FromBytes(c.bytes, c.name);
        EXPECT_FALSE(font.IsLoaded()) << c.name;
        EXPECT_FALSE(font.LoadError().empty()) << c.name;
        EXPECT_EQ(font.FindGlyphIndex(U'A'), 0) << c.name;
        // Zero, unlike the half em a loaded font gives for a missing character: with no font there
        // is no em to take a half of.
        EXPECT_EQ(font.Advance(U'A', 28.0f), 0.0f) << c.name;
        EXPECT_EQ(font.VerticalMetrics(28.0f).LineHeight(), 0.0f) << c.name;
        EXPECT_TRUE(font.RasterizeGlyph(U'A', 28.0f).alpha.empty()) << c.name;
    }
}

// Random damage inside a real font must never make the reader fault (the sanitizers
// watch every read). Whether a damaged copy loads is up to the damage.
TEST(Font, RandomlyDamagedFontsNeverFault) {
    const std::vector<std::uint8_t> real = ReadFile(std::string(HEATWAVE_SOURCE_DIR) + "/assets/fonts/NotoSansSC-Regular.otf");
    ASSERT_GT(real.size(), 1000u);
    // The fixed seed makes a failing round happen again in the next run.
    std::mt19937 random(12345);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        // A fresh copy each round, so damage does not pile up until nothing loads.
        std::vector<std::uint8_t> bytes = real;
        // Between 1 and 24 bytes are hit.
        const int hits = 1 + static_cast<int>(random() % 24);
        for (int h = 0; h < hits; ++h) {
            // Mostly the headers and tables at the front, where offsets live.
            const std::size_t span = (random() % 2) ? std::min<std::size_t>(bytes.size(), 2048) : bytes.size();
            // About half of the hits fall in the first 2048 bytes and the rest anywhere in the
            // file. The new value can equal the old one, so a hit does not always change
            // something.
            bytes[random() % span] = static_cast<std::uint8_t>(random());
        }
        const Font font = Font::FromBytes(std::move(bytes), "damaged");
        // A refusal is a good outcome here; only a font that claims to be loaded has to stand up
        // to the calls below.
        if (!font.IsLoaded()) continue;
        ++loaded;
        // Mixes Latin letters, an ideograph, punctuation and a character with no glyph, so the
        // character map, the outlines and the kerning data are all read. The results are ignored;
        // only reading out of bounds would matter.
        for (const char32_t cp : {U'A', U'V', U'热', U'，', U'g', kAbsent}) {
            (void)font.RasterizeGlyph(cp, 32.0f);
            (void)font.Kerning(U'A', cp, 32.0f);
        }
    }
    EXPECT_GT(loaded, 0);  // some damage lands where it does not matter
}

// Font files store numbers with the high byte first: 01 02 is 258. The result is 32 bits wide so
// that Read32 can shift it by 16. These readers do not check bounds and are used only on the
// undamaged file.
std::uint32_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) { return (Read16(b, at) << 16) | Read16(b, at + 2); }
void Write16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// Walks the table directory: a 12-byte header, then 16 bytes per table with the four-letter tag
// first and the offset at byte 8. tag must have at least four characters. 0 means not found, which
// no real table can use, since the header lies there.
std::size_t TableOffset(const std::vector<std::uint8_t>& b, const char* tag) {
    for (std::size_t i = 0, n = Read16(b, 4); i < n; ++i) {
        if (std::equal(tag, tag + 4, b.begin() + static_cast<long>(12 + 16 * i))) return Read32(b, 12 + 16 * i + 8);
    }
    return 0;
}

// The Windows Unicode subtable of the character map (format 4 in the shipped fonts).
std::size_t UnicodeMap(const std::vector<std::uint8_t>& b) {
    const std::size_t cmap = TableOffset(b, "cmap");
    for (std::size_t i = 0, n = Read16(b, cmap + 2); i < n; ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        // A record holds platform, encoding and a 32-bit offset; 3 and 1 are Windows and Unicode.
        // The offset counts from the start of cmap, not of the file, hence the sum.
        if (Read16(b, record) == 3 && Read16(b, record + 2) == 1) return cmap + Read32(b, record + 4);
    }
    return 0;
}

// Damage aimed at the fields stb_truetype follows without checking.
TEST(Font, DamageWhereTheReaderWouldStrayIsRepairedOrRefused) {
    const std::vector<std::uint8_t> real = ReadFile(std::string(HEATWAVE_SOURCE_DIR) + "/assets/fonts/NotoSansSC-Regular.otf");
    const Font original = Font::FromBytes(real);
    const std::size_t map = UnicodeMap(real);
    const std::size_t gpos = TableOffset(real, "GPOS");
    const std::size_t hhea = TableOffset(real, "hhea");
    const std::size_t head = TableOffset(real, "head");
    // A zero offset would send the writes below into the file header, and the test would then pass
    // or fail for the wrong reason.
    ASSERT_TRUE(map && gpos && hhea && head);
    // The field offsets added to map below hold for format 4 only.
    ASSERT_EQ(Read16(real, map), 4u);

    {  // Binary-search hints of the character map: recomputed, so lookups stay right.
        std::vector<std::uint8_t> bytes = real;
        // In format 4 these are searchRange, entrySelector and rangeShift, all of which can be
        // derived from the segment count at byte 6.
        for (const std::size_t field : {8u, 10u, 12u}) Write16(bytes, map + field, 0xFFFE);
        const Font font = Font::FromBytes(bytes);
        ASSERT_TRUE(font.IsLoaded()) << font.LoadError();
        for (const char32_t cp : {U' ', U'A', U'z', U'热', U'，', U'￥', kAbsent}) {
            // Compared with the undamaged font, so a wrong but nonzero glyph is caught as well as
            // a lost one.
            EXPECT_EQ(font.FindGlyphIndex(cp), original.FindGlyphIndex(cp)) << static_cast<unsigned>(cp);
        }
    }
    {  // Kerning data pointing outside its table: the font loads without kerning.
        std::vector<std::uint8_t> bytes = real;
        // Byte 8 of the GPOS header is the offset of its lookup list.
        Write16(bytes, gpos + 8, 0xFFF0);
        const Font font = Font::FromBytes(bytes);
        ASSERT_TRUE(font.IsLoaded()) << font.LoadError();
        EXPECT_EQ(font.Kerning(U'A', U'V', 100.0f), 0.0f);
        // Only the kerning is given up; the outlines must still draw.
        EXPECT_FALSE(font.RasterizeGlyph(U'A', 20.0f).alpha.empty());
    }
    // Unlike kerning, these values cannot be done without: glyph widths depend on the metrics
    // count, scaling divides by the units per em, and lookups walk the segments.
    const struct {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    } refused[] = {
        {"no horizontal metrics", hhea + 34, 0},
        {"more metrics than the table holds", hhea + 34, 0xFFFF},
        {"zero units per em", head + 18, 0},
        {"character map segments past the table", map + 6, 0xFFFE},
    };
    for (const auto& c : refused) {
        // Each case starts from the intact file, so exactly one field is wrong and the refusal can
        // be put down to it.
        std::vector<std::uint8_t> bytes = real;
        Write16(bytes, c.at, c.value);
        const Font font = Font::FromBytes(bytes, c.name);
        EXPECT_FALSE(font.IsLoaded()) << c.name;
        EXPECT_FALSE(font.LoadError().empty()) << c.name;
    }
}

TEST(FontLibrary, FindsTheShippedFonts) {
    const engine::FontLibrary& library = engine::FontLibrary::Instance();
    EXPECT_TRUE(library.Regular().IsLoaded()) << library.AssetsDirectory();
    EXPECT_TRUE(library.Bold().IsLoaded()) << library.AssetsDirectory();
    // Addresses are compared, not contents: Get must hand out the library's own faces, since
    // labels refer to a font by pointer.
    EXPECT_EQ(&library.Get(true), &library.Bold());
    EXPECT_EQ(&library.Get(false), &library.Regular());
    EXPECT_EQ(&engine::FontLibrary::Instance(), &library);  // loaded once
}

}  // namespace
