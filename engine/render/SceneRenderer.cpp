/*
 * Walks the scene's node tree and turns images, labels and lines into quads and triangle fans in
 * screen pixels, which the GL backend then draws. Render runs Build, and Build calls VisitNode for
 * each root canvas. VisitNode hands every child a Context of transform, alpha and clip, so a
 * node's changes reach its descendants but not its siblings. The Draw methods cull against that
 * context and append to out_, which is set only while Build runs. Init has to come before Render,
 * since it loads the sprite atlas and prepares the backend.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The screen-space bounding box of four corners (points or vertices), for culling and
// for a mask's scissor.
struct ScreenBox {
    float x0, y0, x1, y1;
};

template <class P>
ScreenBox BoundsOf(const P (&c)[4]) {
    // Starting from the first corner, not from zero, keeps a box that lies away from the origin
    // from being stretched to reach it.
    ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const P& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The same for a local rectangle seen through m.
ScreenBox BoundsOf(const Affine2& m, Vector2 lo, Vector2 hi) {
    // All four corners are transformed because rotation can make any of them the outermost, and a
    // flipped y axis swaps top and bottom.
    const Vector2 c[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    return BoundsOf(c);
}

// How a shape's signed distance is measured: its centre in the node's local space, how
// many screen pixels a local unit is along the shape's two axes, and the shape in pixels.
struct ShapeFrame {
    Vector2 centre;
    Vector2 axisX{1, 0}, axisY{0, 1};  // the shape's axes in local space (unit length)
    Vector2 pixelsPerUnit{1, 1};       // along axisX and axisY
    Vector2 half;                      // pixels
    float radius = 0;                  // pixels
    float softness = 1;                // pixels
};

// The position goes through the whole transform, while localX and localY are the offset from the
// shape's centre, projected on its axes and scaled to pixels. A rotated shape can therefore be
// measured as if it were upright: 10 units along axisX at 2 pixels a unit gives localX 20.
DrawVertex MakeVertex(const Affine2& toScreen, Vector2 local, Vector2 uv, const Color& color,
                      const ShapeFrame& f, DrawMode mode) {
    DrawVertex v;
    const Vector2 p = toScreen.Apply(local);
    v.x = p.x;
    v.y = p.y;
    v.u = uv.x;
    v.v = uv.y;
    DrawList::SetColor(v, color);
    const Vector2 rel = local - f.centre;
    v.localX = (rel.x * f.axisX.x + rel.y * f.axisX.y) * f.pixelsPerUnit.x;
    v.localY = (rel.x * f.axisY.x + rel.y * f.axisY.y) * f.pixelsPerUnit.y;
    v.halfWidth = f.half.x;
    v.halfHeight = f.half.y;
    v.radius = f.radius;
    v.softness = f.softness;
    v.mode = static_cast<float>(mode);
    return v;
}

// Pixels covered by one unit along the axis, whatever the rotation. It is 0 when the transform
// flattens that axis, which callers must rule out before dividing by it.
float AxisScale(const Affine2& m, Vector2 axis) { return m.ApplyVector(axis).Length(); }

bool Finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// A point on the boundary of the square [-1, 1]² in the direction `degrees`; mapping it
// onto the rectangle gives the radial fill's sector edge, so a quarter fill always ends
// in a corner whatever the rectangle's aspect.
Vector2 SquarePoint(float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // The larger of the two is at least about 0.707, so the division below cannot be by zero. For
    // 0 degrees the result is (1, 0), for 30 about (1, 0.577), and for 45 the corner (1, 1).
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

SceneRenderer::SceneRenderer(std::string spritesDirectory)
    : spritesDirectory_(std::move(spritesDirectory)) {}

SceneRenderer::~SceneRenderer() { Shutdown(); }

void SceneRenderer::SetSpritesDirectory(std::string directory) {
    // A new directory only clears the flag, so the atlas already loaded stays in use until the
    // next Init. Naming the same directory again does not force a reload.
    if (directory == spritesDirectory_ && spritesLoaded_) return;
    spritesDirectory_ = std::move(directory);
    spritesLoaded_ = false;
}

bool SceneRenderer::Init(std::string& error) {
    if (!gl_.Init(error)) return false;
    // The flag outlives Shutdown, so a later Init does not load the same directory twice.
    if (!spritesLoaded_) {
        sprites_.Load(spritesDirectory_.empty() ? FontLibrary::FindAssetsDirectory() + "/sprites"
                                                : spritesDirectory_);
        spritesLoaded_ = true;
    }
    return true;
}

void SceneRenderer::Shutdown() {
    sprites_.ReleaseTextures();
    glyphs_.Clear();
    gl_.Shutdown();
}

void SceneRenderer::SetScreenSize(Scene& scene, int width, int height) { Camera::SetScreenSize(scene, width, height); }

const RenderStats& SceneRenderer::Render(Scene& scene, int width, int height, bool allowReuse) {
    glyphs_.BeginFrame();
    const int loadsBefore = sprites_.pageLoads();
    Build(scene, width, height, list_);
    // Flush has to follow Build, which requests the glyphs, and precede Submit, which draws with
    // them. Sprite pages load during Build, so their share is the growth of the counter: 3 before
    // and 5 after counts as 2.
    const int uploads = glyphs_.Flush() + (sprites_.pageLoads() - loadsBefore);
    const Camera* camera = Camera::Main(scene);
    const Color clear = camera ? camera->clearColor : Color::Black();
    // An upload rules out reuse, because the draw list can equal the last one while the texture
    // contents behind it have changed.
    stats_ = gl_.Submit(list_, clear, allowReuse && uploads == 0);
    stats_.textureUploads = uploads;
    if (!stats_.reused) RenderStats::LastDrawn() = stats_;
    return stats_;
}

void SceneRenderer::Build(Scene& scene, int width, int height, DrawList& out) {
    // A size of zero or less becomes 1, so the view is never given an empty screen.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    out.Clear(width_, height_);
    out_ = &out;

    // The view the frame is drawn with: the scene's camera looking at this framebuffer.
    Camera view;
    // The settings are copied into a local camera so that drawing at another size, such as for a
    // screenshot, does not alter the scene camera's screenSize. Without a main camera the defaults
    // of Camera apply.
    if (const Camera* main = Camera::Main(scene)) {
        view.orthographicSize = main->orthographicSize;
        view.minVisibleWidth = main->minVisibleWidth;
        view.position = main->position;
        view.clearColor = main->clearColor;
    }
    view.screenSize = {static_cast<float>(width_), static_cast<float>(height_)};

    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene)) {
        const Node* n = canvas->node;
        const Affine2 sceneToScreen = canvas->SceneToScreen(&view);
        // The matrix stops at the canvas's parent because VisitNode multiplies in the node's own
        // LocalMatrix. Starting from the canvas's world matrix would apply its transform twice.
        const Affine2 parentToScreen =
            n->parent() ? sceneToScreen * n->parent()->rect.WorldMatrix() : sceneToScreen;
        // Each root canvas starts with full alpha and no clip, so nothing carries over from the
        // canvas drawn before it.
        Context root;
        root.toScreen = parentToScreen;
        VisitNode(*n, parentToScreen, root);
    }
    out.ClearClip();
    out_ = nullptr;
}

void SceneRenderer::VisitNode(const Node& node, const Affine2& parentToScreen,
                              const Context& parent) {
    if (!node.activeSelf() || node.pendingDestroy()) return;
    Context ctx = parent;
    ctx.toScreen = parentToScreen * node.rect.LocalMatrix();
    // The whole subtree is dropped, since its matrices are products of this one. It also keeps NaN
    // and infinity away from the integer rounding of masks and font sizes below.
    if (!Finite(ctx.toScreen)) return;

    // Components are told apart by their kind, not by casts: this runs for every shown
    // node in every drawn frame.
    const RectMask* mask = nullptr;
    // This first pass settles visibility, alpha and mask before the second one draws, so the order
    // in which components were added does not matter: a CanvasGroup added after an Image still
    // fades it.
    for (const auto& c : node.components()) {
        switch (c->kind()) {
            case ComponentKind::Canvas:
                if (!c->enabled) return;  // a closed page: nothing below is drawn
                break;
            case ComponentKind::CanvasGroup:
                if (c->enabled) {
                    const float alpha = static_cast<const CanvasGroup&>(*c).alpha;
                    // Alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25. NaN is tested
                    // separately because std::clamp would let it through; it counts as 0 and hides
                    // the subtree.
                    ctx.alpha *= std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
                }
                break;
            case ComponentKind::RectMask:
                if (c->enabled) mask = static_cast<const RectMask*>(c.get());
                break;
            default:
                break;
        }
    }
    if (ctx.alpha <= 0.0f) return;

    for (const auto& c : node.components()) {
        if (!c->enabled) continue;
        switch (c->kind()) {
            case ComponentKind::Image: DrawImage(static_cast<const Image&>(*c), ctx); break;
            case ComponentKind::Label: DrawLabel(static_cast<const Label&>(*c), ctx); break;
            case ComponentKind::Line: DrawLine(static_cast<const Line&>(*c), ctx); break;
            default: break;
        }
    }

    if (node.children().empty()) return;
    // The mask is applied only now, after the node's own components were drawn with the inherited
    // clip, so it cuts the children alone. If a node has several enabled masks, the last one
    // counts.
    if (mask) {
        // The mask's screen bounding box; exact for an unrotated mask.
        const Vector2 lo = node.rect.LocalMin();
        const Vector2 hi = lo + node.rect.Size();
        const ScreenBox b = BoundsOf(ctx.toScreen, lo, hi);
        // The edges are rounded, not the width, so two masks that share an edge still meet on the
        // same pixel. An extent of 10.4 to 20.6 becomes 10 to 21, a width of 11.
        const int ix0 = static_cast<int>(std::lround(b.x0)), iy0 = static_cast<int>(std::lround(b.y0));
        const int ix1 = static_cast<int>(std::lround(b.x1)), iy1 = static_cast<int>(std::lround(b.y1));
        ClipRect clip{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
        // Limiting the mask to the framebuffer makes one that lies wholly off screen come out
        // empty, which ends the visit below.
        clip = clip.Intersect({0, 0, width_, height_});
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(clip) : clip;
        ctx.clipped = true;
        if (ctx.clip.Empty()) return;  // everything below is cut away
    }
    for (const auto& child : node.children()) VisitNode(*child, ctx.toScreen, ctx);
}

// Brings the list's clip in line with the context, touching it only when it differs. The list
// still holds the clip of whatever was drawn before, so every Draw method calls this before adding
// geometry; the else branch lifts a mask once the walk has left its subtree.
void SceneRenderer::ApplyClip(const Context& ctx) {
    if (ctx.clipped) {
        if (!out_->clipped() || !(out_->clip() == ctx.clip)) out_->SetClip(ctx.clip);
    } else if (out_->clipped()) {
        out_->ClearClip();
    }
}

bool SceneRenderer::Visible(float minX, float minY, float maxX, float maxY,
                            const Context& ctx) const {
    float x0 = 0, y0 = 0, x1 = static_cast<float>(width_), y1 = static_cast<float>(height_);
    if (ctx.clipped) {
        x0 = static_cast<float>(ctx.clip.x);
        y0 = static_cast<float>(ctx.clip.y);
        x1 = x0 + static_cast<float>(ctx.clip.width);
        y1 = y0 + static_cast<float>(ctx.clip.height);
    }
    // The comparisons are strict, so a rectangle that only touches an edge, such as one with maxX
    // 0, is left out. Bounds that are NaN fail them too.
    return maxX > x0 && maxY > y0 && minX < x1 && minY < y1;
}

// Draws the shadow first, then the body as a fan for a partial radial fill or as one quad
// otherwise. The region is the part shown, while fullMin and fullSize describe the uncut
// rectangle, against which corners, gradient and texture coordinates are measured.
void SceneRenderer::DrawImage(const Image& image, const Context& ctx) {
    if (!image.node) return;
    Color color = image.DrawColor();
    color.a *= ctx.alpha;

    const AtlasSprite* sprite = nullptr;
    std::uint32_t texture = 0;
    if (!image.sprite.empty()) {
        sprite = sprites_.Find(image.sprite);
        // This may load the page on first use, which is the upload Render counts. A sprite whose
        // page yields no texture is dropped here, before the aspect and draw mode are chosen from
        // it.
        if (sprite) texture = sprites_.PageTexture(sprite->page);
        if (texture == 0) sprite = nullptr;  // drawn as its plain shape
    }
    const bool shape = sprite == nullptr;

    const ImageRegion region = image.DrawRegion(sprite ? sprite->Aspect() : 0.0f);
    if (region.empty()) return;
    // The whole (aspect-fitted) rectangle, which a linear fill cuts: its corners stay
    // where they are as the fill moves.
    const Vector2 span = region.uvMax - region.uvMin;
    const Vector2 size = region.max - region.min;
    // Undoes the cut by dividing the shown size by the share of the picture it covers: 50 units
    // showing 0.75 to 1 give a full width of 200. If that region starts at 150, fullMin is 150 -
    // 0.75 * 200 = 0. An axis with no span keeps the region's size.
    const Vector2 fullSize{span.x > 0 ? size.x / span.x : size.x, span.y > 0 ? size.y / span.y : size.y};
    const Vector2 fullMin = region.min - Vector2::Scale(region.uvMin, fullSize);
    const bool cut = (image.fillMethod == FillMethod::Horizontal ||
                      image.fillMethod == FillMethod::Vertical) &&
                     image.fillAmount() < 1.0f;

    const Affine2& m = ctx.toScreen;
    ShapeFrame frame;
    frame.pixelsPerUnit = {AxisScale(m, {1, 0}), AxisScale(m, {0, 1})};
    // An image flattened to no width or height shows nothing, and the divisions by pixelsPerUnit
    // further down rely on both being positive.
    if (frame.pixelsPerUnit.x <= 0.0f || frame.pixelsPerUnit.y <= 0.0f) return;
    const float minScale = std::min(frame.pixelsPerUnit.x, frame.pixelsPerUnit.y);
    frame.centre = fullMin + fullSize * 0.5f;
    frame.half = Vector2::Scale(fullSize * 0.5f, frame.pixelsPerUnit);
    // The radius stops at half the shorter side, so a 100 by 40 rectangle asking for 30 gets 20.
    // Taking the smaller scale keeps it within both pixel half-sizes when the axes are scaled
    // unevenly.
    const float maxRadius = std::min(fullSize.x, fullSize.y) * 0.5f;
    frame.radius = shape ? std::clamp(image.cornerRadius, 0.0f, maxRadius) * minScale : 0.0f;
    frame.softness = 1.0f;

    // The screen bounding box of a local rectangle, for culling.
    const auto visible = [&](Vector2 lo, Vector2 hi) {
        const ScreenBox b = BoundsOf(m, lo, hi);
        return Visible(b.x0, b.y0, b.x1, b.y1, ctx);
    };

    if (shape && image.shadow.enabled && image.shadow.color.a > 0.0f) {
        Color sc = image.shadow.color;
        // The shadow fades with the image and its groups: a shadow alpha of 0.5, inherited alpha
        // of 0.5 and image alpha of 0.8 give 0.2.
        sc.a *= ctx.alpha * std::clamp(image.DrawColor().a, 0.0f, 1.0f);
        const float blur = std::max(0.0f, image.shadow.blurRadius);
        // A cut image casts the shadow of what is shown of it.
        const Vector2 lo = (cut ? region.min : fullMin) + image.shadow.offset;
        const Vector2 hi = (cut ? region.max : fullMin + fullSize) + image.shadow.offset;
        ShapeFrame sf = frame;
        sf.centre = (lo + hi) * 0.5f;
        sf.half = Vector2::Scale((hi - lo) * 0.5f, frame.pixelsPerUnit);
        // The soft edge spans the blur on both sides of the outline, so 8 units at 2 pixels each
        // make 32 pixels. The floor of 1 leaves an unblurred shadow with the same edge as the
        // shape.
        sf.softness = std::max(1.0f, 2.0f * blur * minScale);
        // The quad grows by the blur plus one screen pixel, converted to local units, while sf
        // keeps the ungrown size that distances are measured from.
        const Vector2 grow{blur + 1.0f / frame.pixelsPerUnit.x, blur + 1.0f / frame.pixelsPerUnit.y};
        const Vector2 a = lo - grow, b = hi + grow;
        if (sc.a > 0.0f && visible(a, b)) {
            ApplyClip(ctx);
            const DrawVertex q[4] = {MakeVertex(m, {a.x, a.y}, {}, sc, sf, DrawMode::Shape),
                                     MakeVertex(m, {b.x, a.y}, {}, sc, sf, DrawMode::Shape),
                                     MakeVertex(m, {b.x, b.y}, {}, sc, sf, DrawMode::Shape),
                                     MakeVertex(m, {a.x, b.y}, {}, sc, sf, DrawMode::Shape)};
            out_->AddQuad(q);
        }
    }

    Color bottom = color;
    const bool gradient = shape && image.gradient.enabled;
    if (gradient) {
        bottom = image.gradient.bottomColor * image.tint;
        bottom.a *= ctx.alpha;
    }
    // Tested only after the gradient is known, because an image that is transparent at the top may
    // still show at the bottom.
    if (color.a <= 0.0f && bottom.a <= 0.0f) return;

    const DrawMode mode = shape ? DrawMode::Shape : DrawMode::Sprite;
    // Measured over the full rectangle, so a half-filled bar shows half of the gradient instead of
    // a squeezed one. Points in the extra edge pixel fall outside 0 to 1 and are clamped.
    const auto colorAt = [&](Vector2 p) {
        if (!gradient || fullSize.y <= 0.0f) return color;
        const float t = std::clamp((p.y - fullMin.y) / fullSize.y, 0.0f, 1.0f);
        return Color::Lerp(bottom, color, t);
    };
    const auto uvAt = [&](Vector2 p) {
        if (!sprite) return Vector2{};
        const Vector2 f{fullSize.x > 0 ? (p.x - fullMin.x) / fullSize.x : 0.0f,
                        fullSize.y > 0 ? (p.y - fullMin.y) / fullSize.y : 0.0f};
        return sprites_.Uv(*sprite, f);
    };
    const auto vertex = [&](Vector2 p) { return MakeVertex(m, p, uvAt(p), colorAt(p), frame, mode); };

    if (image.fillMethod == FillMethod::Radial360) {
        const float sweep = image.RadialSweepDegrees();
        // Almost no sweep draws nothing. Almost a full turn skips the fan and falls through to the
        // quad below, which has room for the anti-aliased edge.
        if (std::fabs(sweep) <= 0.01f) return;
        if (std::fabs(sweep) < 359.99f) {
            if (!visible(fullMin, fullMin + fullSize)) return;
            const float start = image.RadialStartDegrees();
            const float dir = sweep > 0 ? 1.0f : -1.0f;
            const float length = std::fabs(sweep);
            std::vector<float> angles{start};
            // The rectangle's corners that fall inside the sector, in sweep order.
            std::vector<std::pair<float, float>> corners;
            for (int k = 0; k < 4; ++k) {
                const float corner = 45.0f + 90.0f * static_cast<float>(k);
                // The distance from the start to the corner, in the direction of the sweep. With
                // start 90 and sweep -180, the corners at 45, 135, 225 and 315 lie 45, 315, 225
                // and 135 along, so 45 and 315 are inside. Adding 720 keeps fmod's result from
                // going negative for differences down to -720.
                const float along = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
                // The margins leave out a corner that coincides with the start or end of the
                // sector, which would only add a triangle of no area.
                if (along > 0.001f && along < length - 0.001f) corners.emplace_back(along, corner);
            }
            std::sort(corners.begin(), corners.end());
            for (const auto& c : corners) angles.push_back(c.second);
            // For the example above the angles are now 90, 45, 315 and -90.
            angles.push_back(start + sweep);
            std::vector<DrawVertex> fan;
            fan.reserve(angles.size() + 1);
            fan.push_back(vertex(frame.centre));
            for (const float a : angles) {
                const Vector2 p = frame.centre + Vector2::Scale(SquarePoint(a), fullSize * 0.5f);
                fan.push_back(vertex(p));
            }
            std::vector<std::uint16_t> indices;
            // Each triangle joins the centre, vertex 0, to two neighbouring edge points, so four
            // angles give three triangles. There are at most six angles, far within 16-bit
            // indices.
            for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
                indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i),
                                               static_cast<std::uint16_t>(i + 1)});
            }
            ApplyClip(ctx);
            out_->AddTriangles(fan, indices, texture);
            return;
        }
    }

    Vector2 lo = region.min, hi = region.max;
    // A radial fill gets here only when its sweep is a full turn or nearly so, and then the whole
    // rectangle is drawn.
    if (image.fillMethod == FillMethod::Radial360) {
        lo = fullMin;
        hi = fullMin + fullSize;
    }
    // A cut shape is not grown, since the extra pixel would show beyond the edge where the fill
    // stops.
    if (shape && !cut) {
        // One more pixel all round so the anti-aliased edge ramp is not cut by the quad.
        const Vector2 grow{1.0f / frame.pixelsPerUnit.x, 1.0f / frame.pixelsPerUnit.y};
        lo -= grow;
        hi += grow;
    }
    if (!visible(lo, hi)) return;
    ApplyClip(ctx);
    const DrawVertex q[4] = {vertex({lo.x, lo.y}), vertex({hi.x, lo.y}), vertex({hi.x, hi.y}),
                             vertex({lo.x, hi.y})};
    out_->AddQuad(q, texture);
}

// Picks one bitmap size for the whole label, then places each visible glyph either on whole screen
// pixels or, when rotated, mirrored or enlarged, through the full transform.
void SceneRenderer::DrawLabel(const Label& label, const Context& ctx) {
    if (!label.node) return;
    const std::span<const LaidOutGlyph> glyphs = label.VisibleGlyphs();
    if (glyphs.empty()) return;
    const TextLayout& layout = label.Layout();
    const Affine2& m = ctx.toScreen;
    // The square root of the area scale is the geometric mean of both axes, so scales of 2 and 8
    // give 4. Rotation and mirroring do not change it.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    const float onScreen = label.fontSize * scale;
    // Anything from 0.5 up rounds to at least 1, so rasterSize cannot be 0 when it becomes a
    // divisor below.
    if (!std::isfinite(onScreen) || onScreen < 0.5f) return;
    const int pixelSize = static_cast<int>(std::lround(onScreen));
    // Giant text is the one case drawn from a smaller bitmap, scaled up; it stays legible
    // and keeps a glyph from filling an atlas page.
    const int rasterSize = std::min(pixelSize, GlyphAtlas::kMaxGlyphPixelSize);
    // Unrotated, unmirrored text is placed on whole pixels, texel for pixel.
    const bool upright = rasterSize == pixelSize && std::fabs(m.b) < 1e-4f &&
                         std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
    const Font& font = label.ResolvedFont();
    const Color base = label.DrawColor();
    // Local units per bitmap pixel.
    const float k = label.fontSize / static_cast<float>(rasterSize);
    const ShapeFrame none;
    ApplyClip(ctx);

    for (const LaidOutGlyph& g : glyphs) {
        Color c = layout.GlyphColor(g, base);
        c.a *= ctx.alpha;
        if (c.a <= 0.0f) continue;
        const AtlasGlyph& ag = glyphs_.Get(font, g.codepoint, rasterSize);
        if (ag.empty()) continue;
        DrawVertex q[4];
        if (upright) {
            const Vector2 pen = m.Apply(g.position);
            // Only the pen is rounded, and the bitmap's offset is added afterwards: a pen at 10.6
            // with an offset of 1 starts at 12. Rounding the sum would do nothing more for whole
            // offsets.
            const float x0 = std::round(pen.x) + static_cast<float>(ag.xoff);
            const float y0 = std::round(pen.y) + static_cast<float>(ag.yoff);
            const float x1 = x0 + static_cast<float>(ag.width);
            const float y1 = y0 + static_cast<float>(ag.height);
            if (!Visible(x0, y0, x1, y1, ctx)) continue;
            // The corners are already in screen pixels, so they must not go through m again.
            const Affine2 identity;
            q[0] = MakeVertex(identity, {x0, y1}, {ag.u0, ag.v1}, c, none, DrawMode::Glyph);
            q[1] = MakeVertex(identity, {x1, y1}, {ag.u1, ag.v1}, c, none, DrawMode::Glyph);
            q[2] = MakeVertex(identity, {x1, y0}, {ag.u1, ag.v0}, c, none, DrawMode::Glyph);
            q[3] = MakeVertex(identity, {x0, y0}, {ag.u0, ag.v0}, c, none, DrawMode::Glyph);
        } else {
            const float left = g.position.x + static_cast<float>(ag.xoff) * k;
            const float right = left + static_cast<float>(ag.width) * k;
            // The bitmap's vertical offset counts downwards and local y upwards, hence the
            // subtraction: an offset of -12 at 0.5 units a pixel puts the top 6 units above the
            // pen.
            const float top = g.position.y - static_cast<float>(ag.yoff) * k;
            const float bottom = top - static_cast<float>(ag.height) * k;
            q[0] = MakeVertex(m, {left, bottom}, {ag.u0, ag.v1}, c, none, DrawMode::Glyph);
            q[1] = MakeVertex(m, {right, bottom}, {ag.u1, ag.v1}, c, none, DrawMode::Glyph);
            q[2] = MakeVertex(m, {right, top}, {ag.u1, ag.v0}, c, none, DrawMode::Glyph);
            q[3] = MakeVertex(m, {left, top}, {ag.u0, ag.v0}, c, none, DrawMode::Glyph);
            const ScreenBox b = BoundsOf(q);
            if (!Visible(b.x0, b.y0, b.x1, b.y1, ctx)) continue;
        }
        out_->AddQuad(q, 0, ag.texture);
    }
}

void SceneRenderer::DrawLine(const Line& line, const Context& ctx) {
    const float width = line.width;
    // Written as a negated comparison so that a NaN width is rejected along with zero and negative
    // ones.
    if (!(width > 0.0f) || !std::isfinite(width)) return;
    Color color = line.DrawColor();
    color.a *= ctx.alpha;
    if (color.a <= 0.0f) return;
    const float length = line.Length();
    if (!std::isfinite(length)) return;
    // A line of no length has no direction, so the x axis stands in. With round caps it then shows
    // as a dot as wide as the line.
    const Vector2 dir = length > 0.0f ? (line.end - line.start) / length : Vector2{1, 0};
    const Vector2 normal{-dir.y, dir.x};
    // Round caps reach half the width past each end: a length of 10 and width of 4 give half-sizes
    // of 7 and 2, against 5 and 2 with square ends.
    const float hx = length * 0.5f + (line.roundCaps ? width * 0.5f : 0.0f);
    const float hy = width * 0.5f;
    if (hx <= 0.0f) return;  // a square-capped line of no length shows nothing

    const Affine2& m = ctx.toScreen;
    ShapeFrame f;
    f.centre = (line.start + line.end) * 0.5f;
    f.axisX = dir;
    f.axisY = normal;
    f.pixelsPerUnit = {AxisScale(m, dir), AxisScale(m, normal)};
    if (f.pixelsPerUnit.x <= 0.0f || f.pixelsPerUnit.y <= 0.0f) return;
    f.half = {hx * f.pixelsPerUnit.x, hy * f.pixelsPerUnit.y};
    // A radius equal to the smaller half-size turns the rounded rectangle into a capsule.
    f.radius = line.roundCaps ? std::min(f.half.x, f.half.y) : 0.0f;
    f.softness = 1.0f;
    // One screen pixel more on each side, in local units, leaves room for the anti-aliased edge;
    // f.half stays at the true size.
    const float ex = hx + 1.0f / f.pixelsPerUnit.x, ey = hy + 1.0f / f.pixelsPerUnit.y;
    const Vector2 corners[4] = {f.centre - dir * ex - normal * ey, f.centre + dir * ex - normal * ey,
                                f.centre + dir * ex + normal * ey, f.centre - dir * ex + normal * ey};
    DrawVertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = MakeVertex(m, corners[i], {}, color, f, DrawMode::Shape);
    const ScreenBox b = BoundsOf(q);
    if (!Visible(b.x0, b.y0, b.x1, b.y1, ctx)) return;
    ApplyClip(ctx);
    out_->AddQuad(q);
}

}  // namespace engine
