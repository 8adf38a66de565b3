#include "engine/core/Sequence.h"

#include <cstdio>
#include <exception>

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    // Game logic does not throw; an exception escaping a sequence is a programming error.
    std::fputs("heatwave: exception escaped a timed sequence\n", stderr);
    std::terminate();
}

void Sequence::InnerAwaiter::await_suspend(Handle outer) noexcept {
    auto& p = outer.promise();
    p.wait = Wait::Inner;
    p.inner = inner.handle_;
    inner.handle_.promise().outer = outer;
}

void Sequence::Reset() {
    if (handle_) {
        handle_.destroy();
        handle_ = {};
    }
}

bool Sequence::Step(float dt) {
    if (Done()) return false;

    // A frame advances the innermost awaited sequence of the chain.
    Handle h = handle_;
    while (h.promise().wait == Wait::Inner && h.promise().inner && !h.promise().inner.done()) {
        h = h.promise().inner;
    }

    auto& p = h.promise();
    if (p.wait == Wait::Seconds) {
        p.waitAccumulated += dt;
        if (p.waitAccumulated < p.waitTarget) return true;
    }
    p.wait = Wait::None;
    p.frameTime = dt;
    h.resume();

    // A finished inner sequence hands control back to the one awaiting it in this frame.
    while (h.done() && h.promise().outer) {
        Handle outer = h.promise().outer;
        auto& op = outer.promise();
        op.inner = {};
        op.wait = Wait::None;
        op.frameTime = dt;
        outer.resume();
        h = outer;
    }
    return !Done();
}

}  // namespace engine
