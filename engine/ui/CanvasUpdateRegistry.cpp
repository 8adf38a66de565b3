#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

std::size_t Depth(const Node* n) {
    std::size_t d = 0;
    for (; n; n = n->parent()) ++d;
    return d;
}

}  // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::Of(Scene& scene) {
    if (auto* r = scene.GetHook<CanvasUpdateRegistry>()) return *r;
    return *scene.AddHook<CanvasUpdateRegistry>();
}

CanvasUpdateRegistry* CanvasUpdateRegistry::Find(const Scene& scene) {
    return scene.GetHook<CanvasUpdateRegistry>();
}

void CanvasUpdateRegistry::Add(LayoutGroup* l) { Append(layouts_, l); }

void CanvasUpdateRegistry::Remove(LayoutGroup* l) {
    Erase(layouts_, l);
    Erase(dirty_, l);
}

void CanvasUpdateRegistry::MarkDirty(LayoutGroup* l) { Append(dirty_, l); }

void CanvasUpdateRegistry::MarkAllLayoutsDirty() {
    for (LayoutGroup* l : layouts_) l->SetDirty();
}

void CanvasUpdateRegistry::AfterFrame(Scene&) {
    FitScreenCanvases();
    DetectLayoutChanges();
    if (RebuildDirtyLayouts()) {
        for (ScrollRect* s : scrollRects_) {
            if (s->enabled && s->node->activeInHierarchy()) s->ClampContent();
        }
    }
    RefreshControlColours();
}

void CanvasUpdateRegistry::FitScreenCanvases() {
    const Vector2 screen = Camera::ScreenSizeOf(mainCamera());
    bool changed = false;
    for (Canvas* c : canvases_) {
        if (c->renderMode == RenderMode::ScreenSpace && c->FitToScreen(screen)) changed = true;
    }
    // Anything may hang off a screen canvas's edges; a resize is rare enough to redo all.
    if (changed) MarkAllLayoutsDirty();
}

void CanvasUpdateRegistry::DetectLayoutChanges() {
    for (LayoutGroup* l : layouts_) {
        if (!l->dirty() && l->enabled && l->ChildrenChanged() && l->node->activeInHierarchy()) {
            l->SetDirty();
        }
    }
}

bool CanvasUpdateRegistry::RebuildDirtyLayouts() {
    bool any = false;
    // Outer layouts first: each rebuilds the layouts inside it, which leaves them clean.
    // A hidden layout stays dirty until it is shown.
    std::vector<LayoutGroup*> pending;
    for (int pass = 0; pass < 4 && !dirty_.empty(); ++pass) {
        pending.assign(dirty_.begin(), dirty_.end());
        std::stable_sort(pending.begin(), pending.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
            return Depth(a->node) < Depth(b->node);
        });
        std::vector<LayoutGroup*> waiting;
        for (LayoutGroup* l : pending) {
            if (!l->dirty()) continue;
            if (!l->enabled || !l->node->activeInHierarchy()) {
                waiting.push_back(l);
                continue;
            }
            l->Rebuild();
            any = true;
        }
        // Whatever is still dirty and not waiting was marked by a rebuild; go again.
        std::vector<LayoutGroup*> again;
        for (LayoutGroup* l : dirty_) {
            if (l->dirty() && std::find(waiting.begin(), waiting.end(), l) == waiting.end()) {
                again.push_back(l);
            }
        }
        dirty_ = waiting;
        for (LayoutGroup* l : again) Append(dirty_, l);
        if (again.empty()) break;
    }
    return any;
}

void CanvasUpdateRegistry::RefreshControlColours() {
    for (Selectable* s : selectables_) {
        if (s->targetGraphic && s->node->activeInHierarchy()) s->RefreshColor();
    }
}

}  // namespace engine
