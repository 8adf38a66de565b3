/*
 * Pins down when sequences advance relative to frames and to component callbacks. Starting a
 * sequence runs it at once up to its first await, and later steps happen inside Tick(), after the
 * components' updates. An awaited value carries timing back to the caller: NextFrame gives the
 * frame's duration and WaitSeconds the time beyond the wait. The coroutines write to logs held by
 * reference, so a log must outlive the sequence that uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"

using namespace engine;

namespace {

Sequence Steps(std::vector<float>& seen, int n) {
    // -1 cannot be mistaken for a frame duration, so it marks the step taken before any Tick.
    seen.push_back(-1.0f);  // first step, at once
    for (int i = 0; i < n; ++i) seen.push_back(co_await NextFrame());
}

// Waits twice to show whether the excess of one wait leaks into the next.
Sequence Wait(std::vector<float>& excess, float s) {
    excess.push_back(co_await WaitSeconds(s));
    excess.push_back(co_await WaitSeconds(s));
}

Sequence Inner(std::vector<std::string>& log) {
    log.push_back("inner0");
    co_await NextFrame();
    log.push_back("inner1");
}

Sequence Outer(std::vector<std::string>& log) {
    log.push_back("outer0");
    co_await Inner(log);
    log.push_back("outer1");
    co_await NextFrame();
    log.push_back("outer2");
}

}  // namespace

TEST(Sequence, FirstStepRunsAtOnceThenOncePerFrameWithFrameDuration) {
    Scene scene("S", nullptr, 1);
    std::vector<float> seen;
    scene.StartSequence(Steps(seen, 3));
    // Checked before any Tick, which proves that the first step ran inside StartSequence.
    ASSERT_EQ(seen.size(), 1u);
    scene.Tick(0.5f);
    scene.Tick(0.25f);
    scene.Tick(0.125f);
    EXPECT_EQ(seen, (std::vector<float>{-1.0f, 0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(scene.RunningSequenceCount(), 0u);
}

TEST(Sequence, WaitSecondsResumesWhenAccumulatedAndYieldsExcess) {
    Scene scene("S", nullptr, 1);
    std::vector<float> excess;
    scene.StartSequence(Wait(excess, 1.0f));
    scene.Tick(0.4f);
    scene.Tick(0.4f);
    EXPECT_TRUE(excess.empty());
    scene.Tick(0.4f);  // 1.2 accumulated
    ASSERT_EQ(excess.size(), 1u);
    EXPECT_NEAR(excess[0], 0.2f, 1e-6f);
    // The second wait starts from zero: 1.5 - 1.0 leaves 0.5. Had the earlier excess of 0.2 been
    // carried over, this would be 0.7.
    scene.Tick(1.5f);
    ASSERT_EQ(excess.size(), 2u);
    EXPECT_NEAR(excess[1], 0.5f, 1e-6f);
}

TEST(Sequence, AwaitingAnInnerSequenceContinuesInTheFrameItEnds) {
    Scene scene("S", nullptr, 1);
    std::vector<std::string> log;
    scene.StartSequence(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "inner0"}));
    // Inner ends in this frame and Outer goes on to its own NextFrame without losing one, so
    // inner1 and outer1 appear together.
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "inner0", "inner1", "outer1"}));
    scene.Tick(0.1f);
    EXPECT_EQ(log.back(), "outer2");
    EXPECT_EQ(scene.RunningSequenceCount(), 0u);
}

namespace {
// Logs each lifecycle call with its tag. Both fields are filled in after AddComponent, so no
// callback may run before the builder has set them.
struct Recorder final : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Awake() override { log->push_back("awake " + tag); }
    void Start() override { log->push_back("start " + tag); }
    void Update(float) override { log->push_back("update " + tag); }
    void OnDestroy() override { log->push_back("destroy " + tag); }
};
struct Sequencer final : Component {
    std::vector<std::string>* log = nullptr;
    Sequence Run() {
        for (;;) {
            // Awaiting first keeps the immediate step inside Start silent, so each log entry
            // stands for one frame.
            co_await NextFrame();
            log->push_back("sequence");
        }
    }
    void Start() override { StartSequence(Run()); }
};
}  // namespace

TEST(Scene, FrameOrderIsAwakeStartThenUpdatesThenSequences) {
    std::vector<std::string> log;
    SceneDirector director;
    director.Register("A", [&](Scene& s) {
        auto* a = s.CreateNode("A")->AddComponent<Recorder>();
        a->log = &log;
        a->tag = "a";
        // Created between the two recorders on purpose: its entry still comes after "update b", so
        // sequences run after all updates and not in component order.
        auto* q = s.CreateNode("Q")->AddComponent<Sequencer>();
        q->log = &log;
        auto* b = s.CreateNode("B")->AddComponent<Recorder>();
        b->log = &log;
        b->tag = "b";
    });
    director.Register("Empty", [](Scene&) {});
    ASSERT_TRUE(director.Load("A"));
    director.Tick(1.0f / 60);
    // The old scene gets one more full frame, updates and sequence included, before its components
    // are destroyed.
    director.current()->LoadScene("Empty");
    director.Tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"awake a", "awake b", "start a", "start b",
                                             "update a", "update b", "sequence",
                                             "update a", "update b", "sequence",
                                             "destroy a", "destroy b"}));
    EXPECT_EQ(director.current()->name(), "Empty");
}

namespace {
struct StartsOnUpdate final : Component {
    std::vector<float>* seen = nullptr;
    bool started = false;
    Sequence Run() {
        seen->push_back(-1.0f);
        for (;;) seen->push_back(co_await NextFrame());
    }
    void Update(float) override {
        // The flag limits this to one sequence; otherwise each later Update would add another -1.
        if (!started) StartSequence(Run());
        started = true;
    }
};
}  // namespace

TEST(Sequence, OneStartedDuringAFrameTakesItsSecondStepInTheNextFrame) {
    Scene scene("S", nullptr, 1);
    std::vector<float> seen;
    scene.CreateNode("N")->AddComponent<StartsOnUpdate>()->seen = &seen;
    scene.Begin();
    scene.Tick(0.5f);
    // The sequence began during this frame's updates, so the sequence phase of the same frame must
    // pass it over. Its 0.5 is never recorded, and the first duration seen is 0.25.
    EXPECT_EQ(seen, (std::vector<float>{-1.0f}));
    scene.Tick(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{-1.0f, 0.25f}));
}
