// engine/ui/CanvasUpdateRegistry.h — the interface's per-scene bookkeeping.
//
// Interface components sign in here when they are created and out when they go, so that
// per-frame work never has to search the scene: the renderer and hit testing read the
// canvases, Camera::Main the cameras. Once a frame, after everything has run
// (AfterFrame), it
//   1. keeps root screen canvases the size of the screen,
//   2. notices layouts whose children were added, removed, reordered, shown or hidden,
//   3. rebuilds the layouts that are dirty (and only those), and then puts the content of
//      scroll views back inside its limits (a list that shrank leaves no gap),
//   4. shows the state colour of the controls that may have changed (so a control that
//      became not interactable, directly or through a group, turns its disabled colour).
// A frame in which nothing changed costs a few comparisons per layout, group and
// control: no tree walks, no allocations.
// The first interface component of a scene adds the registry; builders need not.
// Components sign in with the scene they are created in: interface on a node kept alive
// across a scene load is not carried into the new scene's lists, so keep such nodes free
// of canvases and controls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class LayoutGroup;
class ScrollRect;
class Selectable;

class CanvasUpdateRegistry final : public FrameHook {
public:
    // The scene's registry, added on first use.
    static CanvasUpdateRegistry& Of(Scene& scene);
    // The scene's registry if it has one.
    static CanvasUpdateRegistry* Find(const Scene& scene);

    void AfterFrame(Scene& scene) override;

    void Add(Canvas* c) { Append(canvases_, c); }
    void Remove(Canvas* c) {
        Erase(canvases_, c);
        Erase(rootCanvases_, c);
    }
    void Add(Camera* c) { Append(cameras_, c); }
    void Remove(Camera* c) { Erase(cameras_, c); }
    void Add(Selectable* s) { Append(selectables_, s); }
    void Remove(Selectable* s) {
        Erase(selectables_, s);
        Erase(shownSelectables_, s);
    }
    void Add(ScrollRect* s) { Append(scrollRects_, s); }
    void Remove(ScrollRect* s) { Erase(scrollRects_, s); }
    void Add(CanvasGroup* g) { Append(groups_, g); }
    void Remove(CanvasGroup* g) { Erase(groups_, g); }
    void Add(LayoutGroup* l);
    void Remove(LayoutGroup* l);

    const std::vector<Canvas*>& canvases() const { return canvases_; }
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    // Asks for the layout to be rebuilt at the end of the frame.
    void MarkDirty(LayoutGroup* l);
    // Rebuilds every dirty layout now, outer ones first (each rebuilds what it contains).
    // Returns whether any was rebuilt.
    bool RebuildDirtyLayouts();
    void MarkAllLayoutsDirty();

private:
    template <class T>
    static void Append(std::vector<T*>& v, T* x) {
        for (T* y : v) {
            if (y == x) return;
        }
        v.push_back(x);
    }
    template <class T>
    static void Erase(std::vector<T*>& v, T* x) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == x) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void FitScreenCanvases(const Scene& scene);
    void DetectLayoutChanges();
    void RefreshControlColours(const Scene& scene);

    std::vector<Canvas*> canvases_;
    std::vector<Camera*> cameras_;
    std::vector<Selectable*> selectables_;
    std::vector<ScrollRect*> scrollRects_;
    std::vector<LayoutGroup*> layouts_;
    std::vector<LayoutGroup*> dirty_;
    std::vector<CanvasGroup*> groups_;
    // The root canvases at a structure version.
    std::vector<Canvas*> rootCanvases_;
    std::uint64_t rootsVersion_ = ~std::uint64_t{0};
    std::size_t canvasesSeen_ = 0;
    // Lists of the layout rebuild, kept from frame to frame so that it allocates nothing.
    std::vector<LayoutGroup*> pending_;
    std::vector<LayoutGroup*> waiting_;
    std::vector<LayoutGroup*> again_;
    // The scene's structure version when the controls were last coloured (never: ~0).
    std::uint64_t colouredVersion_ = ~std::uint64_t{0};
    // The controls on shown nodes at that version.
    std::vector<Selectable*> shownSelectables_;
    std::size_t selectablesSeen_ = 0;
};

}  // namespace engine
