/*
 * Keeps a tree of nodes in which each parent owns its children through unique_ptr and each child
 * points back with a plain parent_. Moving a node hands that ownership from DetachFromParent to
 * AttachTo, so the node keeps its address. Changes to activity, parentage or sibling order call
 * TouchStructure on the scene. Destroy only marks the node and passes it to the scene, so a marked
 * node stays in its parent's list for the time being.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

Node::Node(Scene* scene, std::string nodeName) : name(std::move(nodeName)), scene_(scene) {}

// Members die in reverse order of declaration, so a node's components go before its children.
Node::~Node() = default;

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    scene_->TouchStructure();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) return false;
    }
    return true;
}

Node* Node::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::FindChild(std::string_view childName) const {
    for (const auto& c : children_) {
        // Skipping nodes that await destruction lets a replacement with the same name be found at
        // once. Among duplicates the first sibling wins.
        if (c->name == childName && !c->pendingDestroy_) return c.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same node as "a/b", and an empty path
        // returns this node.
        if (!part.empty()) {
            n = n->FindChild(part);
            if (!n) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    // The root contributes nothing, so its child "a" has the path "a" and a grandchild "a/b",
    // which Find accepts from the root.
    if (!parent_) return {};
    const std::string up = parent_->Path();
    return up.empty() ? name : up + "/" + name;
}

Node* Node::CreateChild(std::string childName) {
    return scene_->CreateNode(std::move(childName), this);
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    // Ownership must leave the list before the erase, or erasing the entry would delete this node
    // while it is running.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    scene_->TouchStructure();
    return self;
}

void Node::AttachTo(Node* newParent, std::unique_ptr<Node> self) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    scene_->TouchStructure();
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
    if (!newParent) newParent = &scene_->root();
    if (newParent == parent_ || newParent == this) return;
    // Refuse to move a node under its own descendant: that would orphan the subtree.
    for (const Node* n = newParent; n; n = n->parent_) {
        if (n == this) return;
    }
    // Must be read before detaching, while the old parent still determines it.
    const Affine2 world = rect.WorldMatrix();
    auto self = DetachFromParent();
    AttachTo(newParent, std::move(self));
    if (keepWorldPosition) {
        // Solves parent * local = world: a node at world x 30 under an unscaled, unrotated parent
        // at x 10 gets local x 20.
        const Affine2 local = newParent->rect.WorldMatrix().Inverse() * world;
        // A flip in x comes back as a half turn plus a flip in y: scale (-1, 1) becomes 180
        // degrees with (1, -1), which is the same matrix.
        rect.localRotation = local.RotationDegrees();
        const Vector2 s = local.Scale();
        // Keep a mirrored scale mirrored.
        rect.localScale = {s.x, local.Determinant() < 0 ? -s.y : s.y};
        rect.SetLocalPosition({local.tx, local.ty});
    }
}

std::size_t Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return i;
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    // Too large an index means last place. The list holds at least this node, so size() - 1 cannot
    // wrap.
    index = std::min(index, s.size() - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    scene_->TouchStructure();
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

void Node::Destroy() {
    // A repeated call is ignored, so the scene is handed the node once; the root cannot be
    // destroyed this way.
    if (pendingDestroy_ || !parent_) return;
    pendingDestroy_ = true;
    scene_->MarkForDestroy(this);
    scene_->TouchStructure();
}

void Node::RecomputeKinds() {
    // Rebuilt from zero because several components may share a bit, so a removed component's bit
    // can't simply be cleared.
    kinds_ = 0;
    for (const auto& c : components_) kinds_ |= static_cast<std::uint8_t>(c->kind());
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

}  // namespace engine
