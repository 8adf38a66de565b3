/*
 * Fits screen canvases to the window, maps points between pixels and node space, and lists root
 * canvases in the order they are drawn. The outermost canvas above a node decides its mapping: a
 * world canvas goes through the camera, a screen canvas through its own rectangle and the scale
 * factor. Root screen canvases are fitted in Awake or Create, and again through FitToScreen when
 * the camera learns of a new size. The registry that Awake adds them to supplies the list for
 * drawing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

namespace {

// Returning false ends the walk, so this is the node's first canvas, or null.
Canvas* CanvasOn(const Node* n) {
    Canvas* found = nullptr;
    n->ForEachOfKind<Canvas>(ComponentKind::Canvas, [&](Canvas& c) {
        found = &c;
        return false;
    });
    return found;
}

// Sibling indices from the scene root down: comparing them orders nodes as the tree does.
std::vector<std::size_t> TreeIndex(const Node* n) {
    // The scene root adds no entry: the third child of the root's second child gets {1, 2}.
    // Compared as vectors, a parent {1} comes before its child {1, 2}.
    std::vector<std::size_t> path;
    for (; n && n->parent(); n = n->parent()) path.push_back(n->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void Canvas::Awake() {
    CanvasUpdateRegistry::Of(scene()).Add(this);
    if (renderMode == RenderMode::ScreenSpace && IsRootCanvas()) {
        FitToScreen(Camera::ScreenSizeOf(Camera::Main(scene())));
    }
}

void Canvas::OnDestroy() {
    if (auto* r = CanvasUpdateRegistry::Find(scene())) r->Remove(this);
}

Canvas* Canvas::Create(Scene& scene, std::string name, RenderMode mode, Node* parent) {
    Node* n = scene.CreateNode(std::move(name), parent);
    Canvas* c = n->AddComponent<Canvas>();
    // The mode is assigned only after AddComponent, so the set-up that depends on it is done below
    // rather than left to Awake.
    c->renderMode = mode;
    if (!parent || !Of(parent)) {
        if (mode == RenderMode::WorldSpace) {
            // Lets the contents of a world canvas be measured in pixels, kPixelsPerWorldUnit of
            // them to one world unit. A nested canvas is left alone, since it already inherits its
            // root's scale.
            n->rect.localScale = {1.0f / kPixelsPerWorldUnit, 1.0f / kPixelsPerWorldUnit};
        } else {
            c->FitToScreen(Camera::ScreenSizeOf(Camera::Main(scene)));
        }
    }
    return c;
}

// Finds the nearest canvas, starting with the node itself and whether or not it is enabled.
Canvas* Canvas::Of(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        if (Canvas* c = CanvasOn(n)) return c;
    }
    return nullptr;
}

// Keeps overwriting the result on the way up, so the outermost canvas remains.
Canvas* Canvas::RootOf(const Node* node) {
    Canvas* top = nullptr;
    for (const Node* n = node; n; n = n->parent()) {
        if (Canvas* c = CanvasOn(n)) top = c;
    }
    return top;
}

bool Canvas::IsRootCanvas() const { return !node->parent() || !Of(node->parent()); }

// One disabled canvas anywhere on the way up hides the node, and so does having no canvas at all.
// Nodes without a canvas do not affect the answer.
bool Canvas::IsShownByCanvases(const Node* node) {
    bool any = false;
    for (const Node* n = node; n; n = n->parent()) {
        const bool allOn = n->ForEachOfKind<const Canvas>(ComponentKind::Canvas, [&](const Canvas& canvas) {
            any = true;
            return canvas.enabled;
        });
        if (!allOn) return false;
    }
    return any;
}

// Only the height sets the scale. A height that is not finite or is below one pixel counts as one,
// so ScreenCanvasSize never divides by zero.
float Canvas::ScaleFactor(Vector2 screenPixels) {
    const float h = std::isfinite(screenPixels.y) && screenPixels.y >= 1.0f ? screenPixels.y : 1.0f;
    return h / kReferenceHeight;
}

// The height is fixed and the width follows the proportions: a screen twice as wide as high gives
// a canvas 2 * kReferenceHeight wide.
Vector2 Canvas::ScreenCanvasSize(Vector2 screenPixels) {
    const float w = std::isfinite(screenPixels.x) && screenPixels.x >= 1.0f ? screenPixels.x : 1.0f;
    return {w / ScaleFactor(screenPixels), kReferenceHeight};
}

bool Canvas::FitToScreen(Vector2 screenPixels) {
    if (renderMode != RenderMode::ScreenSpace || !IsRootCanvas()) return false;
    return FitRectTo(ScreenCanvasSize(screenPixels));
}

// Returns whether anything had to change, which Camera::SetScreenSize uses to decide on a new
// layout. Exact comparison is enough because the same screen size yields the same floats.
bool Canvas::FitRectTo(Vector2 size) {
    RectTransform& r = node->rect;
    const Vector2 centre{0.5f, 0.5f};
    if (r.anchorMin == centre && r.anchorMax == centre && r.pivot == centre &&
        r.anchoredPosition == Vector2{} && r.sizeDelta == size && r.localScale == Vector2{1, 1} &&
        r.localRotation == 0.0f) {
        return false;
    }
    r.anchorMin = r.anchorMax = r.pivot = centre;
    r.anchoredPosition = {};
    r.sizeDelta = size;
    r.localScale = {1.0f, 1.0f};
    r.localRotation = 0.0f;
    return true;
}

Affine2 Canvas::SceneToScreen(const Camera* camera) const {
    const Canvas* root = RootOf(node);
    if (!root) root = this;
    // The root's mode counts, not this canvas's own, so a nested canvas maps exactly as its root
    // does.
    if (root->renderMode == RenderMode::WorldSpace) return Camera::WorldToScreenMatrix(camera);

    // Canvas-local (origin at the canvas pivot, y up) to pixels (origin top-left, y down).
    // Written against the pivot rather than the rectangle so that it holds even before
    // the canvas has been fitted to a new window size.
    const Vector2 screen = Camera::ScreenSizeOf(camera);
    const float s = ScaleFactor(screen);
    const Vector2 pivot = root->node->rect.pivot;
    // With the pivot in the middle, a 1920x1080 screen puts the canvas origin at pixel (960, 540);
    // the negative scale turns y up into y down.
    const Affine2 localToPixels{s, 0.0f, 0.0f, -s, pivot.x * screen.x, (1.0f - pivot.y) * screen.y};
    // Applied right to left: scene to canvas-local first, then canvas-local to pixels.
    return localToPixels * root->node->rect.WorldMatrix().Inverse();
}

Vector2 Canvas::ScreenToScene(Vector2 pixel, const Camera* camera) const {
    return SceneToScreen(camera).Inverse().Apply(pixel);
}

// Returns false and leaves local untouched for a null node or one with no canvas above it.
bool Canvas::ScreenToLocal(const Node* node, Vector2 pixel, const Camera* camera, Vector2& local) {
    const Canvas* c = node ? RootOf(node) : nullptr;
    if (!c) return false;
    local = node->rect.WorldToLocal(c->ScreenToScene(pixel, camera));
    return true;
}

bool Canvas::LocalToScreen(const Node* node, Vector2 local, const Camera* camera, Vector2& pixel) {
    const Canvas* c = node ? RootOf(node) : nullptr;
    if (!c) return false;
    pixel = c->SceneToScreen(camera).Apply(node->rect.LocalToWorld(local));
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> roots;
    // Nested canvases are left out along with disabled, inactive and dying ones.
    for (Canvas* c : CanvasUpdateRegistry::Of(scene).canvases()) {
        if (c->enabled && !c->destroyed() && c->IsRootCanvas() && c->node->activeInHierarchy() &&
            !c->node->pendingDestroy()) {
            roots.push_back(c);
        }
    }
    if (roots.size() > 1) {
        // The tree paths are worked out once per canvas, not in every comparison, and a single
        // root skips the sort altogether.
        std::vector<std::pair<Canvas*, std::vector<std::size_t>>> keyed;
        keyed.reserve(roots.size());
        for (Canvas* c : roots) keyed.emplace_back(c, TreeIndex(c->node));
        // A lower sortOrder comes first and ties follow the tree. Two canvases on one node have
        // equal paths, and the stable sort keeps them in registry order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (a.first->sortOrder != b.first->sortOrder) return a.first->sortOrder < b.first->sortOrder;
            return a.second < b.second;
        });
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i] = keyed[i].first;
    }
    return roots;
}

}  // namespace engine
