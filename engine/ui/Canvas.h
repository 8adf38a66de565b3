// engine/ui/Canvas.h — a tree of interface nodes that is drawn and takes input as one.
//
// Spaces. Every node position and size below a canvas is in canvas pixels. What a node's
// RectTransform::WorldMatrix() maps into ("scene space") depends on the root canvas:
//
//   WorldSpace  The canvas node is a top-level node placed in the world plane: its
//               anchoredPosition is in world units and its localScale is
//               1 / kPixelsPerWorldUnit, which turns the canvas pixels of everything
//               below into world units. Scene space is the world; the Camera maps it to
//               the screen. Create() sets the scale; a builder that makes the node itself
//               must do the same.
//   ScreenSpace The canvas is laid out at the 1920 × 1080 reference and scaled to the
//               window by height: it is always 1080 canvas pixels high and as wide as the
//               window's aspect makes it (1920 on a 16:9 window), drawn at
//               ScaleFactor() = window height / 1080 screen pixels per canvas pixel. The
//               interface service keeps the canvas node's rectangle that size, centred,
//               unscaled and unrotated, so its children can anchor to its edges.
//
// SceneToScreen() is the one mapping from a canvas's scene space to screen pixels; the
// renderer draws with it and hit testing inverts it (ScreenToScene).
//
// Nesting. A canvas on a node below another canvas is part of that one: it is drawn in
// tree order with its parent's mode and sort order. Disabling any canvas hides its subtree
// and takes it out of hit testing, which is how closed pages are switched off.
//
// Order. Root canvases are drawn by ascending sortOrder, equal ones in tree order; within
// a canvas a node is drawn before its children and children in sibling order, so the
// last drawn is on top and is hit first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Node;
class Scene;

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    Canvas() : Component(ComponentKind::Canvas) {}

    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    RenderMode renderMode = RenderMode::WorldSpace;
    int sortOrder = 0;

    void Awake() override;
    void OnDestroy() override;

    // Makes a top-level (or child) node with a canvas, set up for its mode: a world canvas
    // gets the world scale, a screen canvas the screen's size.
    static Canvas* Create(Scene& scene, std::string name, RenderMode mode, Node* parent = nullptr);

    // The nearest canvas at or above the node (enabled or not), and the top-most one.
    static Canvas* Of(const Node* node);
    static Canvas* RootOf(const Node* node);
    bool IsRootCanvas() const;
    // The node is under a canvas and every canvas at or above it is enabled.
    static bool IsShownByCanvases(const Node* node);

    // Screen-space scaling by height.
    static float ScaleFactor(Vector2 screenPixels);
    static Vector2 ScreenCanvasSize(Vector2 screenPixels);
    // Gives a root screen canvas its node's rectangle for the screen; returns true when
    // anything changed.
    bool FitToScreen(Vector2 screenPixels);

    // Scene space of this canvas's root to screen pixels, and back. A null camera means
    // the camera defaults.
    Affine2 SceneToScreen(const Camera* camera) const;
    Vector2 ScreenToScene(Vector2 pixel, const Camera* camera) const;
    // A screen pixel in a node's local space (origin at its pivot); false when the node is
    // not under a canvas.
    static bool ScreenToLocal(const Node* node, Vector2 pixel, const Camera* camera, Vector2& local);
    // A node-local point in screen pixels; false when the node is not under a canvas.
    static bool LocalToScreen(const Node* node, Vector2 local, const Camera* camera, Vector2& pixel);

    // Enabled root canvases on active nodes, bottom first: the order the renderer draws
    // and the reverse of the order hit testing tries.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(Scene& scene);

private:
    friend class CanvasUpdateRegistry;
    // FitToScreen for a root screen canvas, with the canvas size already worked out.
    bool FitRectTo(Vector2 canvasSize);
};

}  // namespace engine
