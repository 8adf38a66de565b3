/*
 * Drives a node tree through frames and settles when its components are awakened, started, updated
 * and destroyed. New components wait in pendingAwake_ and then pendingStart_, so Awake runs on a
 * component before its Start, and Update is called only once it has started. The component vectors
 * hold raw pointers while the nodes own the objects, so a pointer must leave every list before its
 * object is freed. Destruction is therefore queued by the MarkForDestroy calls and carried out in
 * FlushDestroyed at the end of Tick. Surviving nodes leave through TransferTo, which moves that
 * same bookkeeping into the next scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/SceneDirector.h"

namespace engine {

// The root Node receives this before the vectors declared after root_ are constructed, so its
// constructor must not register anything with the scene.
Scene::Scene(std::string sceneName, SceneDirector* director, std::uint32_t seed)
    : name_(std::move(sceneName)), director_(director), random_(seed),
      root_(std::make_unique<Node>(this, "")) {}

Scene::~Scene() {
    // From here StartSequence refuses new work, so an OnDestroy below cannot refill sequences_.
    tearingDown_ = true;
    // Sequences go first: their frames may refer to components.
    sequences_.clear();
    for (Component* c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    components_.clear();
    updating_.clear();
    // The nodes own the components, so they go last; each OnDestroy above could still reach its
    // node.
    root_.reset();
}

Node* Scene::CreateNode(std::string nodeName, Node* parent) {
    if (!parent) parent = root_.get();
    auto n = std::make_unique<Node>(this, std::move(nodeName));
    Node* raw = n.get();
    raw->AttachTo(parent, std::move(n));
    return raw;
}

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

// Only queues the component; its Awake runs in a later AwakePending, when the code that added it
// may have finished setting it up.
void Scene::RegisterComponent(Component* c, bool wantsUpdate) {
    c->wantsUpdate_ = wantsUpdate;
    ++structureVersion_;
    components_.push_back(c);
    if (wantsUpdate) updating_.push_back(c);
    pendingAwake_.push_back(c);
}

void Scene::AwakePending() {
    // Awake may create further components; they are awakened in the same pass.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->destroyed_ || c->awakened_) continue;
        // Set before the call, because Awake may call Instantiate, whose nested AwakePending walks
        // the same list and must skip this component.
        c->awakened_ = true;
        c->Awake();
        pendingStart_.push_back(c);
    }
    pendingAwake_.clear();
}

// A Start that calls Instantiate appends to pendingStart_ through AwakePending, and the index loop
// starts those components in this same pass.
void Scene::StartPending() {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Scene::Begin() {
    AwakePending();
    StartPending();
}

void Scene::Tick(float dt) {
    ++frameCount_;
    deltaTime_ = dt;
    time_ += dt;

    if (!pendingAwake_.empty()) AwakePending();
    if (!pendingStart_.empty()) StartPending();

    // By index: a handler called from a hook may add another hook (the first interface
    // component made by a template registers the interface's per-scene service).
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->BeforeUpdate(*this, dt);

    // Components made during this loop wait for the next frame (they are not started).
    const std::size_t count = updating_.size();
    // Entries leave updating_ only through ForgetComponents, after this loop, so indexes below
    // count stay valid while new components are appended.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c->started_ && !c->destroyed_ && c->enabled && c->node->activeInHierarchy()) {
            c->Update(dt);
        }
    }

    // A sequence runs its first step when it starts and one step in each later frame, so
    // those started during this frame (by input, an update or another sequence) wait.
    const std::size_t running = sequences_.size();
    bool anyFinished = false;
    for (std::size_t i = 0; i < running; ++i) {
        // Index, not reference: a step may start sequences and grow the vector.
        if (!sequences_[i].sequence.Valid()) {
            anyFinished = true;
            continue;
        }
        // The running count alone does not hold back sequences started by a hook or an update,
        // since they are already in the vector. One started in frame 7 carries startFrame 7, is
        // skipped now and steps in frame 8.
        if (sequences_[i].startFrame == frameCount_) continue;
        // The sequence is stepped from a local, so stopping itself resets only the empty slot and
        // not the coroutine frame being executed. The id, now 0, then keeps it from being put
        // back, and the local destroys it.
        Sequence stepping = std::move(sequences_[i].sequence);
        const bool alive = stepping.Step(dt);
        if (alive && sequences_[i].id != 0) {
            sequences_[i].sequence = std::move(stepping);
        } else {
            anyFinished = true;
        }
    }
    if (anyFinished) {
        sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                        [](const RunningSequence& r) { return !r.sequence.Valid(); }),
                         sequences_.end());
    }

    FlushDestroyed();
}

void Scene::LateFrame() {
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->AfterFrame(*this);
}

void Scene::LoadScene(std::string sceneName) {
    if (director_) director_->RequestLoad(std::move(sceneName));
}

// The sequence has already run its first step, so one that ended there is not stored. Ids count up
// from 1, which leaves 0 to mean that nothing is running.
SequenceId Scene::StartSequence(Sequence sequence, Component* owner) {
    if (sequence.Done() || tearingDown_) return 0;
    const SequenceId id = ++nextSequenceId_;
    sequences_.push_back({std::move(sequence), owner, id, frameCount_});
    return id;
}

void Scene::StopSequence(SequenceId id) {
    for (auto& r : sequences_) {
        if (r.id == id) {
            // Marking the id dead lets a sequence stop itself while it is being stepped.
            r.id = 0;
            r.sequence.Reset();
        }
    }
}

// A null owner matches every sequence that was started without one.
void Scene::StopSequencesOf(const Component* owner) {
    for (auto& r : sequences_) {
        if (r.owner == owner) {
            r.id = 0;
            r.sequence.Reset();
        }
    }
}

// A sequence is not counted while it is being stepped, because its slot is empty then.
std::size_t Scene::RunningSequenceCount() const {
    return static_cast<std::size_t>(std::count_if(
        sequences_.begin(), sequences_.end(),
        [](const RunningSequence& r) { return r.id != 0 && !r.sequence.Done(); }));
}

void Scene::MarkForDestroy(Node* n) { destroyNodes_.push_back(n); }

void Scene::MarkForDestroy(Component* c) {
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), c) == destroyComponents_.end()) {
        destroyComponents_.push_back(c);
    }
}

void Scene::MarkSurvivor(Node* top) {
    if (std::find(survivors_.begin(), survivors_.end(), top) == survivors_.end()) {
        survivors_.push_back(top);
    }
}

void Scene::CollectComponents(Node& n, std::vector<Component*>& out) {
    for (auto& c : n.components_) out.push_back(c.get());
    for (auto& child : n.children_) CollectComponents(*child, out);
}

// A component marked itself and also lying under a marked node is collected twice; the flag makes
// the second call do nothing.
void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    StopSequencesOf(c);
    c->OnDestroy();
}

void Scene::ForgetComponents(const std::vector<Component*>& gone) {
    const auto isGone = [&](Component* c) {
        return std::find(gone.begin(), gone.end(), c) != gone.end();
    };
    for (auto* v : {&components_, &updating_, &pendingAwake_, &pendingStart_}) {
        v->erase(std::remove_if(v->begin(), v->end(), isGone), v->end());
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; repeat until nothing is left to remove.
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        // Taking the lists away first lets OnDestroy queue more work into empty ones, which the
        // next round handles.
        const auto comps = std::exchange(destroyComponents_, {});
        const auto nodes = std::exchange(destroyNodes_, {});
        std::vector<Component*> gone = comps;
        for (Node* n : nodes) CollectComponents(*n, gone);
        for (Component* c : gone) DestroyComponentNow(c);
        ForgetComponents(gone);

        // Every OnDestroy has run: free the components and nodes themselves.
        ++structureVersion_;
        // Components are freed before nodes because c->node must still be alive to give up its
        // ownership.
        for (Component* c : comps) {
            Node* const owner = c->node;
            auto& owned = owner->components_;
            owned.erase(std::remove_if(owned.begin(), owned.end(),
                                       [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                        owned.end());
            owner->RecomputeKinds();
        }
        for (Node* n : nodes) {
            // A destroyed node left in survivors_ would be handed to TransferTo by the next load
            // as a dangling pointer.
            survivors_.erase(std::remove(survivors_.begin(), survivors_.end(), n), survivors_.end());
            n->DetachFromParent().reset();
        }
    }
}

void Scene::TransferTo(Node* top, Scene& other) {
    std::vector<Component*> moving;
    CollectComponents(*top, moving);
    auto owned = top->DetachFromParent();
    top->SetSceneRecursive(&other);
    top->AttachTo(other.root_.get(), std::move(owned));
    // Once forgotten here, the moved components get no OnDestroy when this scene is torn down.
    ForgetComponents(moving);
    ++structureVersion_;
    ++other.structureVersion_;
    for (Component* c : moving) {
        other.components_.push_back(c);
        if (c->wantsUpdate_) other.updating_.push_back(c);
        // Progress is kept: a component already awakened is queued for Start at most, and one
        // already started is not queued again.
        if (!c->awakened_) other.pendingAwake_.push_back(c);
        else if (!c->started_) other.pendingStart_.push_back(c);
    }
    for (auto& r : sequences_) {
        if (r.owner && std::find(moving.begin(), moving.end(), r.owner) != moving.end() &&
            r.sequence.Valid()) {
            // The sequence gets a new id, so ids handed out by the old scene do not carry over. A
            // startFrame of 0 lets it step in the new scene's first Tick, where frameCount_ is
            // already 1.
            other.sequences_.push_back({std::move(r.sequence), r.owner, ++other.nextSequenceId_, 0});
            r.id = 0;
        }
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const RunningSequence& r) { return !r.sequence.Valid(); }),
                     sequences_.end());
    // Listed again so that the node also survives the load after this one.
    other.survivors_.push_back(top);
}

}  // namespace engine
