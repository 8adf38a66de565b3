/*
 * Gathers shapes into one vertex array and one index array, divided into batches that each share a
 * clip and at most one sprite and one glyph texture. Shapes arrive through AddQuad or
 * AddTriangles, which measure their bounds and ask BatchFor whether the last batch can take them
 * or a new one must open. The clip set beforehand applies to later shapes until it is replaced or
 * cleared. Clear starts a new list, and SameAs tells whether two finished lists hold identical
 * content.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Rectangles that don't meet give zero size, never a negative one: x 0 width 10 against x 20 width
// 5 gives x0 = 20, x1 = 10 and width 0.
ClipRect ClipRect::Intersect(const ClipRect& o) const {
    const int x0 = std::max(x, o.x);
    const int y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width);
    const int y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear(int framebufferWidth, int framebufferHeight) {
    width_ = framebufferWidth;
    height_ = framebufferHeight;
    clipped_ = false;
    clip_ = {};
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

// Replaces the previous clip without intersecting the two, so a caller that nests masks must pass
// the combined rectangle.
void DrawList::SetClip(const ClipRect& clip) {
    clipped_ = true;
    clip_ = clip;
}

void DrawList::ClearClip() {
    clipped_ = false;
    clip_ = {};
}

bool DrawList::Bounds::Inside(const ClipRect& c) const {
    // A pixel of slack: the outermost pixel of an anti-aliased edge that coincides with
    // the mask's edge may spill, which is nicer than the scissor's hard cut anyway.
    constexpr float kSlack = 1.0f;
    return minX >= static_cast<float>(c.x) - kSlack && minY >= static_cast<float>(c.y) - kSlack &&
           maxX <= static_cast<float>(c.x + c.width) + kSlack &&
           maxY <= static_cast<float>(c.y + c.height) + kSlack;
}

// Only the last batch is a candidate, because joining an earlier one would change the paint order.
// The caller must append its geometry straight away: a new batch records the current array sizes
// as its start. The returned reference holds only until another batch is pushed.
DrawBatch& DrawList::BatchFor(std::uint32_t vertexCount, std::uint32_t spriteTexture,
                              std::uint32_t glyphTexture, const Bounds& bounds) {
    // Geometry inside its clip needs no scissor at all.
    const bool needsClip = clipped_ && !bounds.Inside(clip_);
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        bool clipFits = false;
        bool takeClip = false;
        if (!needsClip) {
            // A shape that needs no scissor can still join a clipped batch, provided that batch's
            // clip would not cut it.
            clipFits = !last.clipped || bounds.Inside(last.clip);
        } else if (last.clipped) {
            clipFits = last.clip == clip_;
        } else {
            // An unscissored batch can take this clip if it cuts nothing already there.
            clipFits = Bounds{last.minX, last.minY, last.maxX, last.maxY}.Inside(clip_);
            // Only noted here, since the textures or the vertex limit may still refuse the merge.
            takeClip = clipFits;
        }
        // Texture 0 means none, so it fits any batch, and a batch without one adopts the first
        // that comes: sprite 5 with glyph 0 can take a shape using glyph 9.
        const bool spriteFits = spriteTexture == 0 || last.spriteTexture == 0 ||
                                last.spriteTexture == spriteTexture;
        const bool glyphFits =
            glyphTexture == 0 || last.glyphTexture == 0 || last.glyphTexture == glyphTexture;
        const bool roomLeft = last.vertexCount + vertexCount <= kMaxBatchVertices;
        if (clipFits && spriteFits && glyphFits && roomLeft) {
            if (spriteTexture != 0) last.spriteTexture = spriteTexture;
            if (glyphTexture != 0) last.glyphTexture = glyphTexture;
            if (takeClip) {
                last.clipped = true;
                last.clip = clip_;
            }
            // The bounds must cover everything in the batch, as a later shape may impose its clip
            // on all of it.
            last.minX = std::min(last.minX, bounds.minX);
            last.minY = std::min(last.minY, bounds.minY);
            last.maxX = std::max(last.maxX, bounds.maxX);
            last.maxY = std::max(last.maxY, bounds.maxY);
            return last;
        }
    }
    DrawBatch b;
    b.baseVertex = static_cast<std::uint32_t>(vertices_.size());
    b.firstIndex = static_cast<std::uint32_t>(indices_.size());
    b.spriteTexture = spriteTexture;
    b.glyphTexture = glyphTexture;
    b.clipped = needsClip;
    b.clip = needsClip ? clip_ : ClipRect{};
    b.minX = bounds.minX;
    b.minY = bounds.minY;
    b.maxX = bounds.maxX;
    b.maxY = bounds.maxY;
    batches_.push_back(b);
    return batches_.back();
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices,
                            std::span<const std::uint16_t> indices, std::uint32_t spriteTexture,
                            std::uint32_t glyphTexture) {
    // These exits come before BatchFor, so a rejected shape leaves no empty batch behind.
    if (vertices.empty() || indices.empty()) return;
    if (vertices.size() > kMaxBatchVertices) return;  // no single shape is ever this large
    if (clipped_ && clip_.Empty()) return;             // fully masked away
    Bounds bounds{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const DrawVertex& v : vertices) {
        bounds.minX = std::min(bounds.minX, v.x);
        bounds.minY = std::min(bounds.minY, v.y);
        bounds.maxX = std::max(bounds.maxX, v.x);
        bounds.maxY = std::max(bounds.maxY, v.y);
    }
    DrawBatch& batch = BatchFor(static_cast<std::uint32_t>(vertices.size()), spriteTexture,
                                glyphTexture, bounds);
    // Read before the count grows. With 4 vertices already in the batch, a quad's 0,1,2,0,2,3
    // becomes 4,5,6,4,6,7.
    const std::uint32_t base = batch.vertexCount;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const std::uint16_t i : indices) {
        // An index past the shape's end is clamped to its last vertex, so it cannot reach another
        // shape's.
        indices_.push_back(static_cast<std::uint16_t>(base + std::min<std::uint32_t>(
                                                                 i, static_cast<std::uint32_t>(
                                                                        vertices.size() - 1))));
    }
    batch.vertexCount += static_cast<std::uint32_t>(vertices.size());
    batch.indexCount += static_cast<std::uint32_t>(indices.size());
}

void DrawList::AddQuad(const DrawVertex (&corners)[4], std::uint32_t spriteTexture,
                       std::uint32_t glyphTexture) {
    // Two triangles share the diagonal from corner 0 to 2, so corners must be given in order
    // around the edge.
    static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(std::span<const DrawVertex>(corners, 4), kQuad, spriteTexture, glyphTexture);
}

bool DrawList::SameAs(const DrawList& other) const {
    if (width_ != other.width_ || height_ != other.height_) return false;
    if (batches_ != other.batches_) return false;
    if (vertices_.size() != other.vertices_.size() || indices_.size() != other.indices_.size()) {
        return false;
    }
    // Bytes are compared, so 0.0 and -0.0 count as different.
    if (!vertices_.empty() &&
        std::memcmp(vertices_.data(), other.vertices_.data(),
                    vertices_.size() * sizeof(DrawVertex)) != 0) {
        return false;
    }
    return indices_.empty() || std::memcmp(indices_.data(), other.indices_.data(),
                                           indices_.size() * sizeof(std::uint16_t)) == 0;
}

void DrawList::Swap(DrawList& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(clipped_, other.clipped_);
    std::swap(clip_, other.clip_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
    batches_.swap(other.batches_);
}

// Stores colour premultiplied by alpha: red 1.0 at alpha 0.5 gives 127.5, rounded to 128.
void DrawList::SetColor(DrawVertex& v, const Color& c) {
    const auto byte = [](float f) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    v.r = byte(c.r * a);
    v.g = byte(c.g * a);
    v.b = byte(c.b * a);
    v.a = byte(a);
}

}  // namespace engine
