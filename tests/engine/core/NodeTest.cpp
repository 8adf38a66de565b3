/*
 * Exercises the node tree, its rectangles, and the lifetime of scenes, components and sequences.
 * Nodes are built under a Scene, Begin() starts it, and Tick() runs one frame and finishes pending
 * destruction at the end. SceneDirector adds a level above this: it runs a registered builder for
 * each load and swaps scenes at a frame's end, carrying over nodes marked to survive. Components
 * here get their pointers after AddComponent returns, so the tests depend on Awake running later
 * than that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/SingleInstance.h"

using namespace engine;

TEST(Node, FindsChildrenByNameAndPath) {
    Scene scene("S", nullptr, 1);
    Node* phone = scene.CreateNode("Phone");
    Node* apps = phone->CreateChild("Apps");
    Node* weather = apps->CreateChild("WeatherButton");
    EXPECT_EQ(scene.Find("Phone/Apps/WeatherButton"), weather);
    EXPECT_EQ(phone->Find("Apps/WeatherButton"), weather);
    EXPECT_EQ(phone->FindChild("Apps"), apps);
    EXPECT_EQ(scene.Find("Phone/Nope"), nullptr);
    // The path starts at the root node and leaves out the scene's name.
    EXPECT_EQ(weather->Path(), "Phone/Apps/WeatherButton");
}

TEST(Node, SiblingOrderAndActiveInHierarchy) {
    Scene scene("S", nullptr, 1);
    Node* p = scene.CreateNode("P");
    Node* a = p->CreateChild("A");
    Node* b = p->CreateChild("B");
    Node* c = p->CreateChild("C");
    // The order is now C, A, B, which puts B at index 2; moving A last then gives C, B, A.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(b->GetSiblingIndex(), 2u);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    // Deactivating a parent leaves the child's own flag set and changes only its effective state.
    p->SetActive(false);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
}

// Per-frame bookkeeping skips its work while the version stands still, so every change
// of the tree's shape must move it and nothing else may.
TEST(Node, StructureVersionMovesWithEveryChangeOfTheTreesShape) {
    Scene scene("S", nullptr, 1);
    Node* p = scene.CreateNode("P");
    Node* a = p->CreateChild("A");
    Node* b = p->CreateChild("B");
    // Runs one change and tells whether the version differs afterwards, so each expectation is
    // independent of the version's actual number.
    const auto moves = [&](auto&& change) {
        const std::uint64_t before = scene.structureVersion();
        change();
        return scene.structureVersion() != before;
    };
    EXPECT_TRUE(moves([&] { a->SetActive(false); }));
    EXPECT_FALSE(moves([&] { a->SetActive(false); })) << "no change, no new version";
    EXPECT_FALSE(moves([&] { a->rect.sizeDelta = {5, 5}; }));
    EXPECT_TRUE(moves([&] { b->SetAsFirstSibling(); }));
    // Also makes A the sole child of B, which the child count at the end relies on.
    EXPECT_TRUE(moves([&] { a->SetParent(b); }));
    EXPECT_TRUE(moves([&] { scene.CreateNode("C"); }));
    Component* c = nullptr;
    EXPECT_TRUE(moves([&] { c = b->AddComponent<Component>(); }));
    scene.Begin();
    EXPECT_TRUE(moves([&] {
        // Destruction completes at the end of a frame, so the Tick belongs inside the measured
        // change.
        c->Destroy();
        scene.Tick(0.0f);
    }));
    EXPECT_TRUE(moves([&] {
        a->Destroy();
        scene.Tick(0.0f);
    }));
    EXPECT_EQ(b->childCount(), 0u);
}

TEST(Node, ReparentKeepsWorldPositionWhenAsked) {
    Scene scene("S", nullptr, 1);
    Node* left = scene.CreateNode("Left");
    left->rect.anchoredPosition = {100, 50};
    left->rect.localScale = {2, 2};
    Node* right = scene.CreateNode("Right");
    right->rect.anchoredPosition = {-30, 10};
    right->rect.localRotation = 90;
    Node* item = left->CreateChild("Item");
    item->rect.anchoredPosition = {5, 5};
    // Left's scale applies to the child's offset: 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60.
    const Vector2 before = item->rect.WorldPosition();
    EXPECT_NEAR(before.x, 110, 1e-4);
    EXPECT_NEAR(before.y, 60, 1e-4);

    item->SetParent(right, true);
    const Vector2 kept = item->rect.WorldPosition();
    EXPECT_NEAR(kept.x, before.x, 1e-3);
    EXPECT_NEAR(kept.y, before.y, 1e-3);
    // Right has no scaling of its own, so keeping the world scale of 2 means the item's local
    // scale must take over the factor it had from Left.
    EXPECT_NEAR(item->rect.WorldMatrix().Scale().x, 2, 1e-4);

    item->SetParent(left, false);  // local values stay, so the world position moves
    const Vector2 moved = item->rect.WorldPosition();
    EXPECT_NE(moved.x, before.x);
    // A node cannot move under its own child.
    Node* child = item->CreateChild("Child");
    item->SetParent(child);
    EXPECT_EQ(item->parent(), left);
}

TEST(RectTransform, AnchorsStretchAndPivotPlaces) {
    Scene scene("S", nullptr, 1);
    Node* panel = scene.CreateNode("Panel");
    panel->rect.sizeDelta = {400, 200};
    Node* bar = panel->CreateChild("Bar");
    bar->rect.SetAnchors({0, 1}, {1, 1});  // top edge, full width
    bar->rect.pivot = {0.5f, 1};
    bar->rect.sizeDelta = {-20, 40};
    // Anchors contribute the span between them and sizeDelta is added: 400 * 1 - 20 = 380 wide,
    // 200 * 0 + 40 = 40 high.
    EXPECT_EQ(bar->rect.Size(), (Vector2{380, 40}));
    // The pivot is at the bar's top centre and sits on the panel's top edge, 100 above its centre.
    // The bar therefore covers y from 60 to 100, which takes in 90 but not 50.
    EXPECT_EQ(bar->rect.LocalPosition(), (Vector2{0, 100}));
    EXPECT_TRUE(bar->rect.ContainsWorld({0, 90}));
    EXPECT_FALSE(bar->rect.ContainsWorld({0, 50}));
    // SetSize takes the final size, not the delta: with anchors still spanning 400, a width of 100
    // needs a sizeDelta.x of -300.
    bar->rect.SetSize({100, 10});
    EXPECT_EQ(bar->rect.Size(), (Vector2{100, 10}));
}

namespace {

// Counts successful claims through a shared counter. Made must be set before Awake runs, because a
// successful claim dereferences it.
struct Service final : Component, SingleInstance<Service> {
    int* made = nullptr;
    void Awake() override {
        if (ClaimInstance(this)) ++*made;
    }
    // Gives up the claim so that the service of a reloaded scene can take it.
    void OnDestroy() override { ReleaseInstance(this); }
};

struct Counter final : Component {
    int frames = 0;
    // Counts after the await, so the immediate first step adds nothing and frames equals the
    // number of frames resumed.
    Sequence Count() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
    void Start() override { StartSequence(Count()); }
};

struct Log final : Component {
    std::vector<std::string>* log = nullptr;
    // Reads the node's name, so the node must still exist when OnDestroy runs.
    void OnDestroy() override { log->push_back(node->name); }
};

}  // namespace

TEST(SceneDirector, LoadRebuildsAtEndOfFrameAndKeepsSurvivors) {
    int made = 0;
    Counter* counter = nullptr;
    SceneDirector director;
    director.Register("Game", [&](Scene& s) {
        s.CreateNode("Sound")->AddComponent<Service>()->made = &made;
        // The builder runs again on reload while the first loader is still alive; without this
        // check there would be two.
        if (!counter) {
            counter = s.CreateNode("Loader")->AddComponent<Counter>();
            counter->DontDestroyOnLoad();
        }
    });
    ASSERT_TRUE(director.Load("Game"));
    EXPECT_FALSE(director.Load("Missing"));
    director.Tick(0.1f);
    // This is a request: the current scene stays in place, with its frame count of 1, until the
    // next Tick ends.
    director.current()->LoadScene("Game");
    EXPECT_EQ(director.current()->frameCount(), 1u);
    director.Tick(0.1f);
    // The reloaded scene is new; the loader survived with its running sequence.
    EXPECT_EQ(director.current()->frameCount(), 0u);
    EXPECT_EQ(director.current()->Find("Loader")->GetComponent<Counter>(), counter);
    director.Tick(0.1f);
    // One step per Tick, including the one that swapped scenes, so the change neither skipped nor
    // repeated a step.
    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(made, 2);  // the old service went away with its scene, the new one claimed
    EXPECT_NE(Service::instance, nullptr);
}

TEST(SingleInstance, ASecondInstanceRemovesItself) {
    int made = 0;
    Scene scene("S", nullptr, 1);
    auto* first = scene.CreateNode("A")->AddComponent<Service>();
    first->made = &made;
    scene.CreateNode("B")->AddComponent<Service>()->made = &made;
    scene.Begin();
    scene.Tick(0.0f);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Service::instance, first);
    EXPECT_EQ(scene.Find("B"), nullptr);
}

TEST(Scene, DestroyRunsOnDestroyAtEndOfFrameForTheWholeSubtree) {
    std::vector<std::string> log;
    Scene scene("S", nullptr, 1);
    Node* top = scene.CreateNode("Top");
    top->AddComponent<Log>()->log = &log;
    top->CreateChild("Child")->AddComponent<Log>()->log = &log;
    scene.Begin();
    top->Destroy();
    // Gone from lookups at once, but its components live until the frame ends.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene.Find("Top"), nullptr);
    EXPECT_EQ(scene.components().size(), 2u);
    scene.Tick(0.0f);
    // OnDestroy reaches the parent before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"Top", "Child"}));
    EXPECT_EQ(scene.Find("Top"), nullptr);
    EXPECT_TRUE(scene.components().empty());
}

TEST(Scene, StoppingASequenceFromInsideItselfIsSafe) {
    Scene scene("S", nullptr, 1);
    SequenceId id = 0;
    int steps = 0;
    // The captures live in this closure, not in the coroutine, so it must be a named variable that
    // outlasts the running sequence.
    auto body = [&]() -> Sequence {
        for (;;) {
            co_await NextFrame();
            ++steps;
            // The id is valid here because the first step, which runs inside StartSequence before
            // id is assigned, stops at the await.
            if (steps == 2) scene.StopSequence(id);
        }
    };
    id = scene.StartSequence(body());
    // Three more frames follow the stop at step 2, so a sequence that kept running would raise the
    // count.
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scene.RunningSequenceCount(), 0u);
}
