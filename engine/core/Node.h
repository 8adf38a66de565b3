// engine/core/Node.h — an element of a scene's tree.
//
// A node has a name, an active flag, a parent, ordered children and its components; it
// owns its children and its components. Its place on screen is its RectTransform. Nodes
// are found by name among the children or by an "a/b/c" path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Component;
class Scene;

class Node {
public:
    Node(Scene* scene, std::string name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    std::string name;
    RectTransform rect{this};

    Scene& scene() const { return *scene_; }
    Node* parent() const { return parent_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Children, in sibling order (drawn first to last, so the last is on top).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* GetChild(std::size_t index) const;
    Node* FindChild(std::string_view childName) const;
    // A path of child names separated by '/', relative to this node.
    Node* Find(std::string_view path) const;
    // The path from the scene root, as the headless driver names nodes.
    std::string Path() const;

    Node* CreateChild(std::string childName);

    // Moves this node under newParent (nullptr: the scene root), as the last child. With
    // keepWorldPosition its world position, rotation and scale stay where they were.
    void SetParent(Node* newParent, bool keepWorldPosition = false);

    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component of that kind is on the node (one destroyed this frame counts
    // until it is removed at the frame's end, as it does for GetComponent).
    bool HasKind(ComponentKind kind) const { return (kinds_ & static_cast<std::uint8_t>(kind)) != 0; }
    // Calls f(T&) on each component of that kind, in order; f returns false to stop.
    // T is the class that names the kind (or a base of it).
    template <class T, class F>
    bool ForEachOfKind(ComponentKind kind, F&& f) const {
        if (!HasKind(kind)) return true;
        for (const auto& c : components_) {
            if (c->kind() == kind && !f(static_cast<T&>(*c))) return false;
        }
        return true;
    }

    // Removes the node and everything below it at the end of the frame.
    void Destroy();
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Scene;
    std::unique_ptr<Node> DetachFromParent();
    void AttachTo(Node* newParent, std::unique_ptr<Node> self);
    void SetSceneRecursive(Scene* scene);
    void RecomputeKinds();

    Scene* scene_;
    Node* parent_ = nullptr;
    bool active_ = true;
    bool pendingDestroy_ = false;
    std::uint8_t kinds_ = 0;  // the union of the components' kinds
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->node = this;
    kinds_ |= static_cast<std::uint8_t>(raw->kind());
    if constexpr (std::is_base_of_v<LayoutElement, T>) raw->layoutElement_ = static_cast<const LayoutElement*>(raw);
    components_.push_back(std::move(owned));
    // Only components that override Update go on the per-frame list.
    constexpr bool overridesUpdate =
        !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    scene_->RegisterComponent(raw, overridesUpdate);
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return node ? node->GetComponent<T>() : nullptr;
}

template <class T>
T* Node::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
