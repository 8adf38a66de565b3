// engine/render/DrawList.h — one frame's geometry, gathered on the CPU before any GL call.
//
// Everything the interface draws goes through one shader whose per-vertex mode picks how a
// fragment is coloured: a procedural shape (a rounded rectangle by its signed distance,
// which also gives soft shadows and smooth edges), a picture from the sprite atlas, or a
// glyph from the glyph atlas. The sprite atlas sits on texture unit 0 and the glyph atlas
// on unit 1, so shapes, pictures and text interleave in a single batch; a batch only ends
// when a different atlas page is needed, when the 16-bit index range of a batch is used up
// (WebGL 1 has no 32-bit indices by default), or when clipping really differs.
//
// Clipping is decided per piece of geometry, not per mask: geometry that lies wholly
// inside its mask's rectangle is not cut by it, so it needs no scissor and joins the
// current batch as long as that batch's scissor (if any) does not cut it either. Only the
// rows of a list that stick out of their viewport cost a batch of their own.
//
// Keeping the list separate from the GL backend lets a frame that came out identical to
// the previous one skip the GPU entirely, and lets tests count batches without a context.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class DrawMode : std::uint8_t {
    Shape = 0,   // colour × rounded-rectangle coverage
    Sprite = 1,  // colour × sprite atlas texel × rounded-rectangle coverage
    Glyph = 2,   // colour × glyph atlas coverage
};

// Laid out for glVertexAttribPointer; no padding, so frames compare with memcmp.
struct DrawVertex {
    float x = 0, y = 0;            // screen pixels: origin top-left, y down (see Camera.h)
    float u = 0, v = 0;            // texture coordinates in the mode's atlas
    std::uint8_t r = 0, g = 0, b = 0, a = 0;  // premultiplied colour
    float localX = 0, localY = 0;  // position from the shape's centre along its own axes, pixels
    float halfWidth = 0, halfHeight = 0;  // the shape's half size, pixels
    float radius = 0;              // corner radius, pixels
    float softness = 0;            // width of the edge ramp: ~1 px for a crisp edge, more for shadows
    float mode = 0;                // a DrawMode, as the shader reads it
};
static_assert(sizeof(DrawVertex) == 48, "DrawVertex must stay tightly packed");

// A scissor rectangle in screen pixels (origin top-left, y down); the GL backend flips it.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
    bool Empty() const { return width <= 0 || height <= 0; }
    ClipRect Intersect(const ClipRect& o) const;
};

struct DrawBatch {
    std::uint32_t baseVertex = 0;   // the batch's indices count from this vertex
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t spriteTexture = 0;  // GL texture name on unit 0; 0 when the batch needs none
    std::uint32_t glyphTexture = 0;   // GL texture name on unit 1; 0 when the batch needs none
    bool clipped = false;
    ClipRect clip;
    // The screen bounds of everything in the batch, so that a scissor can be added later
    // when it would not cut what is already there.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool operator==(const DrawBatch&) const = default;
};

class DrawList {
public:
    static constexpr std::uint32_t kMaxBatchVertices = 65535;

    // Starts a frame for a framebuffer of the given size; drops all geometry.
    void Clear(int framebufferWidth, int framebufferHeight);
    int framebufferWidth() const { return width_; }
    int framebufferHeight() const { return height_; }

    // Geometry added from now on is clipped to `clip` (intersected with nothing: callers
    // intersect nested masks themselves). An empty clip draws nothing.
    void SetClip(const ClipRect& clip);
    void ClearClip();
    bool clipped() const { return clipped_; }
    const ClipRect& clip() const { return clip_; }

    // Adds triangles; `indices` count from the first of `vertices`. A texture of 0 means
    // the geometry does not sample that atlas, so it joins any batch.
    void AddTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices,
                      std::uint32_t spriteTexture = 0, std::uint32_t glyphTexture = 0);
    // Four corners in order around the quad (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(const DrawVertex (&corners)[4], std::uint32_t spriteTexture = 0,
                 std::uint32_t glyphTexture = 0);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

    // True when both lists would put the same pixels on screen (same size, geometry,
    // textures and clips), given unchanged texture contents.
    bool SameAs(const DrawList& other) const;
    void Swap(DrawList& other) noexcept;

    // Premultiplies a straight-alpha colour into vertex bytes.
    static void SetColor(DrawVertex& v, const Color& c);

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool Inside(const ClipRect& c) const;
    };
    DrawBatch& BatchFor(std::uint32_t vertexCount, std::uint32_t spriteTexture,
                        std::uint32_t glyphTexture, const Bounds& bounds);

    int width_ = 0;
    int height_ = 0;
    bool clipped_ = false;
    ClipRect clip_;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine
