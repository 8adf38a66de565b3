// engine/text/Font.h — one face of a font, read with stb_truetype.
//
// A Font owns its file bytes. It answers what the text layout needs (glyph lookup,
// advances, kerning, vertical metrics) and rasterises single glyphs for the renderer's
// atlas. Sizes are pixel sizes of the em square: a 28-pixel font has 28-pixel ems, so a
// CJK ideograph is about 28 pixels wide.
//
// A font that failed to load (missing file, damaged bytes) is still a usable object: it
// has no glyphs and every measure is zero, so text set in it lays out as empty rather than
// crashing. Characters the font lacks are not drawn and advance half an em, so a missing
// glyph leaves a visible gap instead of collapsing the line.
//
// Not thread-safe: glyph lookups are cached inside; the game uses fonts from one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontVerticalMetrics {
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below the baseline, negative
    float lineGap = 0.0f;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// A glyph's coverage bitmap, rows top to bottom, one byte of alpha per pixel.
// Placement follows the bitmap's own y-down rows: with the pen at (x, baseline), the
// bitmap's top-left pixel is at (x + xoff, baseline + yoff) in a y-down frame, so yoff is
// usually negative. In the engine's y-up label space the quad's top edge is
// baseline - yoff and its bottom edge baseline - yoff - height.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    float advance = 0.0f;  // pen advance in pixels
    std::vector<std::uint8_t> alpha;
};

class Font {
public:
    // Looked up once per character and kept: the layout's inner loop works in font units.
    struct Glyph {
        int index = 0;          // 0: the font has no glyph for the character
        int advanceUnits = 0;   // half an em for missing glyphs
    };

    Font();  // an empty font: no glyphs, zero metrics
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // name is used in messages only. On failure the font is empty and LoadError() says why.
    static Font FromBytes(std::vector<std::uint8_t> bytes, std::string name = "font");
    static Font FromFile(const std::string& path);

    bool IsLoaded() const;
    const std::string& Name() const { return name_; }
    const std::string& LoadError() const { return error_; }

    int UnitsPerEm() const;
    // Font units to pixels for a pixel size (0 for an empty font or a bad size).
    float ScaleForPixelSize(float pixelSize) const;

    int FindGlyphIndex(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return FindGlyphIndex(codepoint) != 0; }
    Glyph LookUp(char32_t codepoint) const;
    // The kerning adjustment between two glyph indices, in font units.
    int KerningUnits(int leftGlyph, int rightGlyph) const;
    bool HasKerning() const;

    FontVerticalMetrics VerticalMetrics(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;

    // The glyph drawn at pixelSize. Missing glyphs, blank glyphs (space) and sizes outside
    // (0, 1024] give an empty bitmap; the advance is still filled in where it makes sense.
    GlyphBitmap RasterizeGlyph(char32_t codepoint, float pixelSize) const;

    static constexpr float kMaxRasterPixelSize = 1024.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::string error_;
};

}  // namespace engine
