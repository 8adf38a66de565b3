// engine/core/Sequence.h — timed sequences as C++20 coroutines.
//
// A sequence runs its first step at once when it is created (it is eager), then one step
// per frame while it awaits NextFrame(), or once enough frame time has accumulated while it
// awaits WaitSeconds(s). Awaiting another Sequence runs that one to its end first, one step
// per frame, and continues in the very frame the inner one finishes.
//
// A Sequence object is the owning handle. Handing it to Scene::StartSequence (usually
// through Component::StartSequence) gives it to the scene's scheduler, which resumes every
// live sequence once per frame in start order and destroys them with the scene.
#pragma once

#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // What the scheduler must do before resuming the coroutine.
    enum class Wait { None, Frame, Seconds, Inner };

    struct promise_type {
        Wait wait = Wait::None;
        float frameTime = 0.0f;      // the duration of the frame that resumed it
        float waitTarget = 0.0f;     // WaitSeconds: seconds to accumulate
        float waitAccumulated = 0.0f;
        Handle inner;                // Inner: the sequence being awaited (owned by it)
        Handle outer;                // the sequence awaiting this one, if any

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Advances the sequence by one frame of duration dt. Returns true while it still runs.
    bool Step(float dt);

    // Destroys the coroutine frame (and with it any inner sequence it awaits).
    void Reset();

    // Awaiting a sequence from another sequence: wait until it ends.
    struct InnerAwaiter {
        Sequence& inner;
        bool await_ready() const noexcept { return inner.Done(); }
        void await_suspend(Handle outer) noexcept;
        void await_resume() const noexcept {}
    };
    InnerAwaiter operator co_await() & { return {*this}; }
    InnerAwaiter operator co_await() && { return {*this}; }

private:
    Handle handle_;
};

// co_await NextFrame() resumes on the next frame and yields that frame's duration.
struct NextFrame {
    Sequence::promise_type* promise = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        promise = &h.promise();
        promise->wait = Sequence::Wait::Frame;
    }
    float await_resume() const noexcept { return promise ? promise->frameTime : 0.0f; }
};

// co_await WaitSeconds(s) resumes on the first frame at which the frame time accumulated
// since the wait began reaches s, and yields the excess (accumulated - s) so callers can
// carry leftover time. A wait of zero or less resumes on the next frame with the whole
// frame as excess.
struct WaitSeconds {
    float seconds = 0.0f;
    Sequence::promise_type* promise = nullptr;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        promise = &h.promise();
        promise->wait = Sequence::Wait::Seconds;
        promise->waitTarget = seconds;
        promise->waitAccumulated = 0.0f;
    }
    float await_resume() const noexcept {
        return promise ? promise->waitAccumulated - promise->waitTarget : 0.0f;
    }
};

}  // namespace engine
