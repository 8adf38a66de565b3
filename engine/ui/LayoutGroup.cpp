/*
 * Keeps nested layouts sized and placed. A rebuild fits a layout's own rectangle, places its
 * children, does the same for the layouts below, and climbs to the containing layout if the size
 * changed. Changes arrive in two ways: SetDirty marks the layout with the canvas registry, and
 * ChildrenChanged compares the children with a snapshot taken at the end of the last rebuild.
 * Derived classes supply the measuring and placing; the code here gives them child sizes,
 * alignment factors and anchoring. Rebuilding uses the node unchecked, so the layout must be
 * attached to one.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void LayoutGroup::Awake() {
    CanvasUpdateRegistry::Of(scene()).Add(this);
    dirty_ = false;  // a SetDirty before Awake could not sign in yet
    SetDirty();
}

void LayoutGroup::OnDestroy() {
    if (auto* r = CanvasUpdateRegistry::Find(scene())) r->Remove(this);
}

void LayoutGroup::SetDirty() {
    // A set flag means the request is already made, so repeated calls before the rebuild cost
    // nothing.
    if (dirty_) return;
    dirty_ = true;
    if (node && awakened()) CanvasUpdateRegistry::Of(scene()).MarkDirty(this);
}

LayoutGroup* LayoutGroup::On(const Node* node) {
    if (!node) return nullptr;
    LayoutGroup* found = nullptr;
    node->ForEachOfKind<LayoutGroup>(ComponentKind::LayoutGroup, [&](LayoutGroup& l) {
        if (!l.enabled || l.destroyed()) return true;
        found = &l;
        return false;
    });
    return found;
}

void LayoutGroup::MarkLayoutForRebuild(Node* node) {
    if (!node) return;
    if (LayoutGroup* l = On(node)) l->SetDirty();
    // The parent's layout takes this node's size into account, so it is marked too. On() accepts
    // null, which covers a root node.
    if (LayoutGroup* l = On(node->parent())) l->SetDirty();
}

void LayoutGroup::Rebuild() {
    const Vector2 before = node->rect.Size();
    std::vector<LayoutGroup*>& rebuilt = rebuilt_;
    rebuilt.clear();
    RebuildSelf(rebuilt);
    RebuildBelow(*node, rebuilt);
    // Snapshots wait until every layout below has run, because an inner fit can still resize a
    // child of an outer layout. Recorded earlier, that resize would look like a new change to
    // ChildrenChanged.
    for (LayoutGroup* l : rebuilt) l->RecordChildren();
    // A layout that changed size moves its neighbours: the containing layout goes again.
    if (!(node->rect.Size() == before)) {
        // The climb ends at the first layout whose size stays the same or whose parent has no
        // layout. The outer rebuild reaches this layout again through RebuildSelf, which never
        // climbs, so the two cannot call each other endlessly.
        if (LayoutGroup* outer = On(node->parent())) outer->Rebuild();
    }
}

void LayoutGroup::RebuildSelf(std::vector<LayoutGroup*>& rebuilt) {
    dirty_ = false;
    rebuilt.push_back(this);
    rebuilding_ = true;
    if (fitWidth || fitHeight) {
        Vector2 size = node->rect.Size();
        // Width is settled before height, since the height of wrapped content depends on it. If
        // either comes out non-finite, the rectangle keeps its old size.
        if (fitWidth) size.x = PreferredSize(kUnbounded).x;
        if (fitHeight) size.y = PreferredSize(size.x).y;
        if (Finite(size)) node->rect.SetSize({std::max(0.0f, size.x), std::max(0.0f, size.y)});
    }
    LayoutChildren();
    rebuilding_ = false;
}

// Goes parent first, so an inner layout places its children in the rectangle the outer one has
// just given it. Nodes without a layout are still walked through, as one may sit deeper; inactive
// branches are skipped whole.
void LayoutGroup::RebuildBelow(Node& n, std::vector<LayoutGroup*>& rebuilt) {
    for (const auto& child : n.children()) {
        if (!child->activeSelf()) continue;
        if (LayoutGroup* l = On(child.get())) l->RebuildSelf(rebuilt);
        RebuildBelow(*child, rebuilt);
    }
}

Vector2 LayoutGroup::ChildSize(const Node& child, float forcedWidth, float available, bool natural,
                               bool controlHeight) {
    const Vector2 rectSize = child.rect.Size();
    const LayoutElement* elements[4] = {};
    std::size_t count = 0;
    const LayoutGroup* fitting = nullptr;
    for (const auto& c : child.components()) {
        // At most four enabled elements are consulted, which keeps the list on the stack; further
        // ones are ignored.
        if (!c->enabled || count == 4) continue;
        if (const LayoutElement* e = c->layoutElement()) {
            elements[count++] = e;
            if (c->kind() == ComponentKind::LayoutGroup) {
                const auto* g = static_cast<const LayoutGroup*>(c.get());
                if (g->fitWidth || g->fitHeight) fitting = g;
            }
        }
    }
    if (count == 0) return {forcedWidth >= 0.0f ? forcedWidth : rectSize.x, rectSize.y};

    const auto preferred = [&](float width) {
        Vector2 best{0.0f, 0.0f};
        for (std::size_t i = 0; i < count; ++i) {
            const Vector2 p = elements[i]->PreferredSize(width);
            // A non-finite answer is dropped, so one bad element cannot spoil the others; if none
            // is usable the size is zero.
            if (Finite(p)) best = {std::max(best.x, p.x), std::max(best.y, p.y)};
        }
        return best;
    };

    float width = rectSize.x;
    if (forcedWidth >= 0.0f) {
        width = forcedWidth;
    } else if (fitting && fitting->fitWidth) {
        width = fitting->PreferredSize(kUnbounded).x;
    } else if (natural) {
        // With 300 available, a child that prefers 340 gets 300, and its height below is then
        // asked for at 300, so wrapped lines are counted.
        width = std::min(preferred(available).x, available);
    }
    float height = rectSize.y;
    if (controlHeight || (fitting && fitting->fitHeight)) height = preferred(width).y;
    return {std::max(0.0f, width), std::max(0.0f, height)};
}

const std::vector<Node*>& LayoutGroup::ActiveChildren() const {
    activeChildren_.clear();
    for (const auto& c : node->children()) {
        if (c->activeSelf() && !c->pendingDestroy()) activeChildren_.push_back(c.get());
    }
    return activeChildren_;
}

void LayoutGroup::Place(Node& child, Vector2 offset, Vector2 size) const {
    RectTransform& r = child.rect;
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.sizeDelta = size;
    // The offset runs down while y runs up, hence the minus sign. Offset (10, 20), size (100, 40)
    // and a centred pivot give (60, -40), which puts the top edge at -20.
    r.anchoredPosition = {offset.x + r.pivot.x * size.x, -(offset.y + (1.0f - r.pivot.y) * size.y)};
}

float LayoutGroup::AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float LayoutGroup::AlignY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

void LayoutGroup::RecordChildren() {
    seen_.clear();
    for (const auto& c : node->children()) {
        seen_.push_back({c.get(), c->activeSelf() && !c->pendingDestroy(), c->rect.sizeDelta});
    }
    MatchedAt(node->scene().structureVersion());
}

void LayoutGroup::MatchedAt(std::uint64_t version) {
    matchedVersion_ = version;
    shownSeen_.clear();
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        if (seen_[i].active) shownSeen_.push_back(static_cast<std::uint32_t>(i));
    }
}

const std::vector<std::uint32_t>* LayoutGroup::ShownChildrenIfKnown() const {
    // The positions index the child list as it was recorded, so they are handed out only while the
    // scene's structure version is unchanged.
    return matchedVersion_ == node->scene().structureVersion() ? &shownSeen_ : nullptr;
}

bool LayoutGroup::ChildrenChanged() {
    const auto& children = node->children();
    const std::uint64_t version = node->scene().structureVersion();
    if (version == matchedVersion_) {
        // The same children, shown and hidden as they were: a hidden child's size takes
        // no room, so only the shown ones are compared.
        for (const std::uint32_t i : shownSeen_) {
            // Indexing children by recorded position relies on the equal version: the list cannot
            // have been reordered or shortened since.
            if (!(children[i]->rect.sizeDelta == seen_[i].sizeDelta)) return true;
        }
        return false;
    }
    // A new version may come from a change elsewhere in the scene, so the children are compared
    // one by one before a change is reported.
    if (children.size() != seen_.size()) return true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Node* c = children[i].get();
        const Seen now{c, c->activeSelf() && !c->pendingDestroy(), c->rect.sizeDelta};
        if (!(now == seen_[i])) return true;
    }
    // Nothing here differed, so the snapshot is adopted for the new version and the next call
    // takes the short path. When a difference is found the snapshot stays as it was, and the
    // answer remains true until a rebuild records the children or they match again.
    MatchedAt(version);
    return false;
}

}  // namespace engine
