/*
 * Caches rasterised glyphs and packs their bitmaps into shared texture pages. Get looks a glyph up
 * by font, codepoint and size, and on a miss rasterises it, finds room through Place and copies it
 * into the page's CPU pixels. Those pixels reach the texture only in Flush, so a frame runs
 * BeginFrame, then its Get calls, then Flush before drawing. References from Get and the texture
 * names in them hold until Clear, which BeginFrame calls after an overflow.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/text/Font.h"

namespace engine {

namespace {

constexpr int kPadding = 1;

}  // namespace

// Covers the same three fields that Key's equality compares. The shifts make the order of the
// fields matter; a plain XOR could give codepoint 32 at size 48 the same hash as 48 at size 32.
std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.font);
    h ^= std::hash<std::uint32_t>{}(static_cast<std::uint32_t>(k.codepoint)) + 0x9e3779b97f4a7c15ULL +
         (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(k.pixelSize) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

void GlyphAtlas::BeginFrame() {
    if (overflowed_) {
        Clear();
        overflowed_ = false;
    }
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
}

// Takes the lowest shelf that fits unless it is much too tall, then opens a new shelf, then
// settles for the tall one. A glyph 20 pixels high needs h = 21 and accepts shelves up to 21 + 10
// + 2 = 33 at first.
bool GlyphAtlas::PlaceOnPage(Page& p, int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    // The shelf that wastes the least height among those the glyph fits on.
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves) {
        if (s.height >= h && s.x + w <= kPageSize && (!best || s.height < best->height)) best = &s;
    }
    if (best && best->height <= h + h / 2 + 2) {
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
    // Shelves are only appended, so the last one marks where free rows begin.
    const int top = p.shelves.empty() ? 0 : p.shelves.back().y + p.shelves.back().height;
    if (top + h <= kPageSize && w <= kPageSize) {
        p.shelves.push_back({top, h, w});
        x = 0;
        y = top;
        return true;
    }
    if (best) {  // a roomy shelf beats a new page
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
    return false;
}

// Tries the pages in order, so gaps in earlier ones are used before a page is added.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOnPage(*pages_[i], width, height, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    auto p = std::make_unique<Page>();
    p->pixels.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    if (!p->texture.Create(kPageSize, kPageSize, TextureFormat::Alpha, nullptr, true)) {
        if (!pageFailureReported_) {
            std::fputs("heatwave: the GPU refused a glyph page; some text is not drawn\n", stderr);
            pageFailureReported_ = true;
        }
        return false;
    }
    pages_.push_back(std::move(p));
    // The frame still gets its glyphs; the next one starts the atlas over.
    if (static_cast<int>(pages_.size()) > kMaxPages) overflowed_ = true;
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceOnPage(*pages_.back(), width, height, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, char32_t codepoint, int pixelSize) {
    const Key key{&font, codepoint, pixelSize};
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // Stays empty when the size is out of range, the bitmap is unusable or no page has room. That
    // result is cached too, so such a glyph is not rasterised on each call.
    AtlasGlyph g;
    if (pixelSize > 0 && pixelSize <= kMaxGlyphPixelSize) {
        const GlyphBitmap bitmap = font.RasterizeGlyph(codepoint, static_cast<float>(pixelSize));
        ++rasterizations_;
        const bool usable = bitmap.width > 0 && bitmap.height > 0 &&
                            bitmap.alpha.size() >= static_cast<std::size_t>(bitmap.width) *
                                                       static_cast<std::size_t>(bitmap.height);
        int page = -1, x = 0, y = 0;
        if (usable && Place(bitmap.width, bitmap.height, page, x, y)) {
            Page& p = *pages_[static_cast<std::size_t>(page)];
            for (int row = 0; row < bitmap.height; ++row) {
                std::copy_n(bitmap.alpha.data() + static_cast<std::size_t>(row) * bitmap.width,
                            bitmap.width,
                            p.pixels.data() + static_cast<std::size_t>(y + row) * kPageSize + x);
            }
            // Widens a single row range: glyphs on rows 0–19 and 40–59 give one upload of rows
            // 0–59, and the rows between are correct because the CPU copy holds the whole page.
            p.dirtyTop = std::min(p.dirtyTop, y);
            p.dirtyBottom = std::max(p.dirtyBottom, y + bitmap.height);
            const float k = 1.0f / static_cast<float>(kPageSize);
            g.texture = p.texture.id();
            g.page = page;
            g.width = bitmap.width;
            g.height = bitmap.height;
            g.xoff = bitmap.xoff;
            g.yoff = bitmap.yoff;
            // Texel edges divided by the page size: x 512 and width 64 give u0 0.5 and u1 0.5625.
            g.u0 = static_cast<float>(x) * k;
            g.v0 = static_cast<float>(y) * k;
            g.u1 = static_cast<float>(x + bitmap.width) * k;
            g.v1 = static_cast<float>(y + bitmap.height) * k;
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

int GlyphAtlas::Flush() {
    int uploads = 0;
    for (auto& page : pages_) {
        Page& p = *page;
        if (p.dirtyBottom <= p.dirtyTop) continue;
        // Whole rows upload in one call without a row-length setting, which GLES 2 lacks.
        p.texture.Update(0, p.dirtyTop, kPageSize, p.dirtyBottom - p.dirtyTop,
                         p.pixels.data() + static_cast<std::size_t>(p.dirtyTop) * kPageSize);
        // An inverted range means nothing to upload, and lets min and max in Get adopt the next
        // glyph's rows unchanged.
        p.dirtyTop = kPageSize;
        p.dirtyBottom = 0;
        ++uploads;
    }
    return uploads;
}

}  // namespace engine
