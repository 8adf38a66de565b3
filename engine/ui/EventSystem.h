// engine/ui/EventSystem.h — pointer input: hit testing and delivery to controls.
//
// The platform queues pointer events (screen pixels, origin top-left, y down; one
// pointer: the mouse or the first touch); BeforeUpdate, the first step of the frame,
// hit-tests them in order and calls the controls. Nothing is done in a frame without
// input.
//
// Hit testing. Root canvases are tried from the top (highest sortOrder; equal ones in
// reverse tree order), and within a canvas nodes in reverse drawing order (later siblings
// and children before what lies under them). The first enabled raycast-target Graphic on
// an active node whose rectangle contains the point is hit. Disabled canvases, inactive
// nodes, subtrees under a CanvasGroup that does not block raycasts (the pointer goes
// through them) and the parts of a RectMask's subtree outside the mask are skipped.
//
// Delivery. The hit goes to the nearest control (Selectable) at or above the hit graphic,
// and only if it is interactable. A click is a press and a release over the same control;
// a press released elsewhere is no click. A press also makes that control the selected
// one, and a press anywhere else clears the selection. A press can become a drag of the
// nearest scroll view or slider at or above the hit: once the pointer has moved
// dragThreshold pixels the drag begins and the pending click is cancelled (a slider keeps
// its own press). The wheel scrolls the nearest scroll view under the pointer.
//
// Tap and Scroll serve the headless driver: they act on a node as a player would, through
// the same hit testing, and say why they could not.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Component;
class DragHandler;
class Graphic;
class Node;
class ScrollRect;
class Selectable;

// Empty error: done. Otherwise error is one of "missing", "hidden", "blocked",
// "not interactable" (for Scroll also "not scrollable") and detail says more.
struct TapResult {
    std::string error;
    std::string detail;
    bool ok() const { return error.empty(); }
};

class EventSystem final : public FrameHook {
public:
    // Movement before a press turns into a drag, in screen pixels.
    float dragThreshold = 10.0f;

    // The scene's event system, or null when the builder added none.
    static EventSystem* Of(Scene& scene);

    // Queued by the platform; delivered at the start of the next frame.
    void PointerDown(Vector2 pixel);
    void PointerMove(Vector2 pixel);
    void PointerUp(Vector2 pixel);
    void Wheel(Vector2 pixel, float notches);
    std::size_t queuedEvents() const { return queue_.size(); }

    void BeforeUpdate(Scene& scene, float dt) override;
    // Delivers what is queued now.
    void ProcessQueued(Scene& scene);

    // The top-most raycast target under a screen pixel, or null.
    Graphic* Raycast(Scene& scene, Vector2 pixel) const;

    Selectable* selected() const { return selected_; }
    void SetSelected(Selectable* s);
    Selectable* hovered() const { return hovered_; }
    Selectable* pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }

    TapResult Tap(Node* node);
    TapResult Scroll(Node* node, float notches);

    // A control or scroll view that is going away; called from their OnDestroy.
    void Forget(const Component* c);

    // Whether a player could see the node at all: empty error when it is active, on
    // enabled canvases, not faded out and its centre not cut away by a mask; otherwise
    // "missing" or "hidden" with the reason. Tap and Scroll start with this; the driver's
    // tree listing can use it for "visible".
    static TapResult CheckVisible(const Node* node);

    // The nearest enabled control at or above a node.
    static Selectable* ControlOf(const Node* node);
    static ScrollRect* ScrollRectOf(const Node* node);

private:
    enum class Kind { Down, Move, Up, Wheel };
    struct Queued {
        Kind kind;
        Vector2 position;
        float notches = 0.0f;
    };

    void Down(Scene& scene, Vector2 p);
    void Move(Scene& scene, Vector2 p, bool updateHover);
    void Up(Scene& scene, Vector2 p);
    void WheelAt(Scene& scene, Vector2 p, float notches);
    // Ends the current press and any drag, without a click.
    void CancelPress(const PointerEventData& e);
    void SetHovered(Selectable* s, const PointerEventData& e);
    PointerEventData MakeData(const Scene& scene, Vector2 p) const;
    // The centre of a node on screen, or the reason it cannot be pointed at.
    static TapResult PointAt(const Node* node, Vector2& pixel);
    static DragHandler* DragHandlerOf(const Node* node, Component** owner);

    std::vector<Queued> queue_;
    Selectable* selected_ = nullptr;
    Selectable* hovered_ = nullptr;
    Selectable* pressed_ = nullptr;
    DragHandler* drag_ = nullptr;
    Component* dragOwner_ = nullptr;
    bool dragging_ = false;
    bool pointerDown_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace engine
