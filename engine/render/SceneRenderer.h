// engine/render/SceneRenderer.h — draws a scene's interface tree.
//
// The renderer is a visitor over plain data: root canvases in draw order (ascending
// sortOrder, then tree order), and within a canvas each active node before its children,
// children in sibling order. On every node it draws the enabled Image, Label and Line
// components in the order they were added. Inactive nodes, disabled canvases (with all
// below them) and subtrees whose CanvasGroup alpha comes to zero are skipped.
//
//   Image    a sprite from the atlas, or (no sprite, or one the atlas lacks) a procedural
//            shape: a signed-distance rounded rectangle with an optional soft shadow and
//            vertical gradient. Horizontal and vertical fills cut the rectangle; radial
//            fills draw a pie sector of it.
//   Label    glyphs from the glyph atlas, rasterised at the pixel size they cover on
//            screen and placed texel for pixel when the label is not rotated.
//   Line     a quad along the segment, with round caps as a capsule-shaped distance field.
//   RectMask clips the node's descendants to the node's rectangle by scissor (the screen
//            bounding box of the rectangle, which is exact for the axis-aligned masks the
//            interface uses); nested masks intersect.
//
// Everything goes into one DrawList and the GL backend draws it in a handful of batches.
// Building the list touches no GL apart from creating atlas pages on first use, so the
// same code serves the desktop and the browser.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class Camera;
class Image;
class Label;
class Line;
class Node;
class Scene;

class SceneRenderer {
public:
    // `spritesDirectory` holds atlas.json and its pages (empty: the shipped assets'
    // sprites folder).
    explicit SceneRenderer(std::string spritesDirectory = {});
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Where the next Init looks for the sprite atlas (empty: the shipped sprites).
    void SetSpritesDirectory(std::string directory);

    // Needs a current GLES 2 / WebGL 1 context. A sprite atlas that cannot be read is
    // reported and pictures fall back to shapes; only a shader that will not build fails.
    bool Init(std::string& error);
    void Shutdown();
    bool ready() const { return gl_.ready(); }

    // Keeps the scene's idea of the screen current: the main camera's screen size and
    // the root screen canvases' rectangles (re-laying out what hangs off them when they
    // change). The host calls it before each frame's Tick.
    static void SetScreenSize(Scene& scene, int width, int height);

    // Draws the scene into the bound framebuffer of the given size. With allowReuse a
    // frame identical to the last one is not sent to the GPU (stats().reused).
    const RenderStats& Render(Scene& scene, int width, int height, bool allowReuse = true);
    // Fills `out` with the scene's geometry without drawing it (tests read the batches).
    void Build(Scene& scene, int width, int height, DrawList& out);
    const RenderStats& stats() const { return stats_; }
    // The next Render draws even if nothing changed (the window was exposed or resized).
    void Invalidate() { gl_.Invalidate(); }

    SpriteAtlas& sprites() { return sprites_; }
    GlyphAtlas& glyphs() { return glyphs_; }
    const DrawList& drawList() const { return list_; }

private:
    struct Context {
        Affine2 toScreen;   // node local space to screen pixels
        float alpha = 1.0f;
        bool clipped = false;
        ClipRect clip;
    };

    void VisitNode(const Node& node, const Affine2& parentToScreen, const Context& parent);
    void DrawImage(const Image& image, const Context& ctx);
    void DrawLabel(const Label& label, const Context& ctx);
    void DrawLine(const Line& line, const Context& ctx);
    void ApplyClip(const Context& ctx);
    // False when the screen rectangle lies wholly outside the framebuffer or clip.
    bool Visible(float minX, float minY, float maxX, float maxY, const Context& ctx) const;

    std::string spritesDirectory_;
    bool spritesLoaded_ = false;
    SpriteAtlas sprites_;
    GlyphAtlas glyphs_;
    GlRenderer gl_;
    DrawList list_;
    DrawList* out_ = nullptr;
    int width_ = 0, height_ = 0;
    int pageLoads_ = 0;
    RenderStats stats_;
};

}  // namespace engine
