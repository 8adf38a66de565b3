// engine/core/Scene.h — a tree of nodes, their components and the running sequences.
//
// Scene::Tick(dt) is one frame, in this order:
//   1. frame hooks' BeforeUpdate (the interface hit-tests queued pointer input here and
//      calls control handlers), after components made since the last frame are started;
//   2. Update(dt) of every enabled component on an active node, in creation order;
//   3. every running sequence resumes once, in start order;
//   then nodes and components destroyed during the frame are removed.
// The director performs a requested scene load after Tick, and LateFrame() (layouts
// rebuild) runs on whichever scene is then current, just before it is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;
class Node;
class Scene;
class SceneDirector;
using SequenceId = std::uint64_t;

// A per-scene service that takes part in the frame (input dispatch, layout).
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void BeforeUpdate(Scene& /*scene*/, float /*dt*/) {}
    virtual void AfterFrame(Scene& /*scene*/) {}
};

class Scene {
public:
    Scene(std::string name, SceneDirector* director, std::uint32_t seed);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    SceneDirector* director() const { return director_; }

    // The invisible root; its children are the scene's top-level nodes.
    Node& root() { return *root_; }
    const Node& root() const { return *root_; }
    Node* CreateNode(std::string nodeName, Node* parent = nullptr);
    // A node by its path from the root ("Phone/Apps/WeatherButton").
    Node* Find(std::string_view path) const;

    // Runs the creation and start steps of everything built so far. The director calls
    // it once the scene's builder returns.
    void Begin();
    // Awakens the components made by a template (a builder of a node subtree) at once;
    // they are started before the next frame's updates.
    template <class Builder>
    auto Instantiate(Builder&& build) {
        auto made = build();
        AwakePending();
        return made;
    }

    void Tick(float dt);
    void LateFrame();

    // Asks the director to replace this scene with a fresh build of the named one at the
    // end of the frame.
    void LoadScene(std::string sceneName);

    SequenceId StartSequence(Sequence sequence, Component* owner = nullptr);
    void StopSequence(SequenceId id);
    void StopSequencesOf(const Component* owner);
    std::size_t RunningSequenceCount() const;

    Random& random() { return random_; }
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Counts changes to the tree's shape: a node shown or hidden, moved, reordered,
    // created or destroyed, a component added or removed. Per-frame bookkeeping that
    // depends only on the shape compares it with the value it last saw and skips its work
    // while nothing has changed.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void TouchStructure() { ++structureVersion_; }

    template <class T, class... Args>
    T* AddHook(Args&&... args) {
        auto h = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = h.get();
        hooks_.push_back(std::move(h));
        return raw;
    }
    template <class T>
    T* GetHook() const {
        for (const auto& h : hooks_) {
            if (auto* t = dynamic_cast<T*>(h.get())) return t;
        }
        return nullptr;
    }

    // The first live component of type T, in creation order.
    template <class T>
    T* FindComponent() const {
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class Node;
    friend class Component;
    friend class SceneDirector;

    struct RunningSequence {
        Sequence sequence;
        Component* owner = nullptr;
        SequenceId id = 0;
        std::uint64_t startFrame = 0;  // it takes its next step in a later frame
    };

    void RegisterComponent(Component* c, bool wantsUpdate);
    void MarkForDestroy(Node* n);
    void MarkSurvivor(Node* top);
    void MarkForDestroy(Component* c);
    void AwakePending();
    void StartPending();
    void FlushDestroyed();
    void ForgetComponents(const std::vector<Component*>& gone);
    void DestroyComponentNow(Component* c);
    void CollectComponents(Node& n, std::vector<Component*>& out);
    // Moves a top-level node and its components and sequences into another scene.
    void TransferTo(Node* top, Scene& other);

    std::string name_;
    SceneDirector* director_;
    Random random_;
    std::unique_ptr<Node> root_;
    std::vector<Component*> components_;   // creation order
    std::vector<Component*> updating_;     // those that override Update, creation order
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<Node*> destroyNodes_;
    std::vector<Node*> survivors_;
    std::vector<Component*> destroyComponents_;
    std::vector<RunningSequence> sequences_;
    std::vector<std::unique_ptr<FrameHook>> hooks_;
    SequenceId nextSequenceId_ = 0;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    std::uint64_t frameCount_ = 0;
    std::uint64_t structureVersion_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine

// Scenes are used together with their nodes; the include is last because Node.h needs
// the complete Scene for AddComponent.
#include "engine/core/Node.h"
