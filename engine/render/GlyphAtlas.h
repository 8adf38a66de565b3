// engine/render/GlyphAtlas.h — glyph bitmaps packed into GPU pages as text needs them.
//
// A glyph is rasterised at the pixel size it covers on screen (the label's font size times
// the canvas-to-screen scale, rounded), so text is drawn texel for pixel and stays sharp
// at any window size and on high-DPI displays; nothing is ever scaled up from a smaller
// bitmap. Pages are one-channel (GL_ALPHA) and filled row by row on shelves with a pixel
// of air between glyphs so filtering never pulls in a neighbour.
//
// New glyphs are packed on the CPU at once and reach the GPU in one upload per page per
// frame (Flush). When the pages grow past kMaxPages, everything is dropped at the start
// of the next frame and the glyphs in use are rasterised again; a window resize through
// many sizes therefore cannot grow the atlas without bound.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Font;

struct AtlasGlyph {
    std::uint32_t texture = 0;   // GL texture of the page; 0 for a glyph with no pixels
    int page = -1;
    int width = 0, height = 0;   // bitmap size, pixels
    int xoff = 0, yoff = 0;      // bitmap placement from the pen, y down (see GlyphBitmap)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // top-left and bottom-right texture coordinates
    bool empty() const { return width <= 0 || height <= 0; }
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    // The largest bitmap cached; the renderer scales larger text up from this size.
    static constexpr int kMaxGlyphPixelSize = 256;

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Drops everything if the pages outgrew their limit during the last frame.
    void BeginFrame();
    // The glyph at a pixel size, rasterised and packed on first use. Needs a current GL
    // context the first time a page is made.
    const AtlasGlyph& Get(const Font& font, char32_t codepoint, int pixelSize);
    // Sends what was packed since the last flush to the GPU; returns the number of uploads.
    int Flush();
    // Drops all glyphs and GL textures (before the context goes away, or to start over).
    void Clear();

    std::size_t glyphCount() const { return glyphs_.size(); }
    std::size_t pageCount() const { return pages_.size(); }
    // Rasterisations since construction; tests use it to see that the cache holds.
    std::uint64_t rasterizations() const { return rasterizations_; }

private:
    struct Key {
        const Font* font;
        char32_t codepoint;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        Texture texture;
        std::vector<std::uint8_t> pixels;  // kPageSize², the CPU copy being packed
        std::vector<Shelf> shelves;
        int dirtyTop = kPageSize, dirtyBottom = 0;  // rows changed since the last flush
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOnPage(Page& p, int width, int height, int& x, int& y);

    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::uint64_t rasterizations_ = 0;
    bool overflowed_ = false;
    bool pageFailureReported_ = false;
};

}  // namespace engine
