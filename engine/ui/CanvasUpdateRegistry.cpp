#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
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

// The labels on a node whose shape changed mark the layouts they sit in (the one on the
// node and the one on its parent).
void NoticeLabelsOn(Node& n) {
    n.ForEachOfKind<Label>(ComponentKind::Label, [&](Label& label) {
        if (label.started() && !label.destroyed() && label.enabled && label.NoticeShapeChange()) {
            LayoutGroup::MarkLayoutForRebuild(&n);
        }
        return true;
    });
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

void CanvasUpdateRegistry::AfterFrame(Scene& scene) {
    FitScreenCanvases(scene);
    DetectLayoutChanges();
    if (RebuildDirtyLayouts()) {
        for (ScrollRect* s : scrollRects_) {
            if (s->enabled && s->node->activeInHierarchy()) s->ClampContent();
        }
    }
    RefreshControlColours(scene);
}

void CanvasUpdateRegistry::FitScreenCanvases(const Scene& scene) {
    // Which canvases are root canvases depends only on the tree: it is looked up again
    // when the tree changed, not every frame.
    if (scene.structureVersion() != rootsVersion_ || canvases_.size() != canvasesSeen_) {
        rootsVersion_ = scene.structureVersion();
        canvasesSeen_ = canvases_.size();
        rootCanvases_.clear();
        for (Canvas* c : canvases_) {
            if (c->IsRootCanvas()) rootCanvases_.push_back(c);
        }
    }
    const Vector2 size = Canvas::ScreenCanvasSize(Camera::ScreenSizeOf(mainCamera()));
    bool changed = false;
    for (Canvas* c : rootCanvases_) {
        if (c->renderMode == RenderMode::ScreenSpace && c->FitRectTo(size)) changed = true;
    }
    // Anything may hang off a screen canvas's edges; a resize is rare enough to redo all.
    if (changed) MarkAllLayoutsDirty();
}

void CanvasUpdateRegistry::DetectLayoutChanges() {
    for (LayoutGroup* l : layouts_) {
        if (!l->enabled || !l->node->activeInHierarchy()) continue;
        // A label is asked only while its layout and its own node are shown, so a hidden
        // one's change is seen when it is shown again.
        NoticeLabelsOn(*l->node);
        const auto& children = l->node->children();
        if (const std::vector<std::uint32_t>* shown = l->ShownChildrenIfKnown()) {
            for (const std::uint32_t i : *shown) NoticeLabelsOn(*children[i]);
        } else {
            for (const auto& child : children) {
                if (child->activeSelf()) NoticeLabelsOn(*child);
            }
        }
        if (!l->dirty() && l->ChildrenChanged()) l->SetDirty();
    }
}

bool CanvasUpdateRegistry::RebuildDirtyLayouts() {
    // A hidden layout stays dirty until it is shown. A closed page's layouts can wait so
    // for a whole game: while every dirty layout is waiting, a frame only checks that.
    const auto ready = [](const LayoutGroup* l) {
        return l->dirty() && l->enabled && l->node->activeInHierarchy();
    };
    if (std::none_of(dirty_.begin(), dirty_.end(), ready)) {
        dirty_.erase(std::remove_if(dirty_.begin(), dirty_.end(), [](const LayoutGroup* l) { return !l->dirty(); }),
                     dirty_.end());
        return false;
    }
    bool any = false;
    // Outer layouts first: each rebuilds the layouts inside it, which leaves them clean.
    std::vector<LayoutGroup*>& pending = pending_;
    for (int pass = 0; pass < 4 && !dirty_.empty(); ++pass) {
        pending.assign(dirty_.begin(), dirty_.end());
        // By depth, keeping the order among equals: an insertion sort, since the list is
        // short and std::stable_sort would allocate a buffer every time.
        for (std::size_t i = 1; i < pending.size(); ++i) {
            LayoutGroup* const l = pending[i];
            const std::size_t depth = Depth(l->node);
            std::size_t j = i;
            for (; j > 0 && Depth(pending[j - 1]->node) > depth; --j) pending[j] = pending[j - 1];
            pending[j] = l;
        }
        std::vector<LayoutGroup*>& waiting = waiting_;
        waiting.clear();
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
        std::vector<LayoutGroup*>& again = again_;
        again.clear();
        for (LayoutGroup* l : dirty_) {
            if (l->dirty() && std::find(waiting.begin(), waiting.end(), l) == waiting.end()) {
                again.push_back(l);
            }
        }
        dirty_.assign(waiting.begin(), waiting.end());
        for (LayoutGroup* l : again) Append(dirty_, l);
        if (again.empty()) break;
    }
    return any;
}

void CanvasUpdateRegistry::RefreshControlColours(const Scene& scene) {
    // A control's state colour depends on the tree (its node shown, the groups above it),
    // on the groups' switches and on its own; the pointer's changes are shown as they
    // happen. Every shown control is coloured again when the tree or a group changed, a
    // single one when its own switches did. A control on a hidden node is not coloured
    // until the node is shown, which changes the tree; so while the tree keeps its shape
    // only the controls shown at the last change are looked at.
    const auto noticeOwnChange = [](Selectable* s) {
        if (s->interactable == s->seenInteractable_ && s->enabled == s->seenEnabled_ &&
            s->targetGraphic == s->seenTarget_) {
            return false;
        }
        s->seenInteractable_ = s->interactable;
        s->seenEnabled_ = s->enabled;
        s->seenTarget_ = s->targetGraphic;
        return true;
    };
    bool all = false;
    if (scene.structureVersion() != colouredVersion_ || selectables_.size() != selectablesSeen_) {
        colouredVersion_ = scene.structureVersion();
        selectablesSeen_ = selectables_.size();
        shownSelectables_.clear();
        for (Selectable* s : selectables_) {
            if (s->node->activeInHierarchy()) shownSelectables_.push_back(s);
        }
        all = true;
    }
    for (CanvasGroup* g : groups_) {
        if (g->enabled != g->seenEnabled_ || g->interactable != g->seenInteractable_) {
            g->seenEnabled_ = g->enabled;
            g->seenInteractable_ = g->interactable;
            all = true;
        }
    }
    for (Selectable* s : shownSelectables_) {
        if ((noticeOwnChange(s) || all) && s->targetGraphic) s->RefreshColor();
    }
}

}  // namespace engine
