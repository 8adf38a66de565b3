/*
 * Checks how Event delivers to its subscribers and how they are removed. Listener objects
 * subscribe member functions and write to a shared log, which shows who was called and in what
 * order. Lambdas are removed by the token Add returns, members by the pair of object and method.
 * Changes made while Invoke is running take effect from the next Invoke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void RemoveSelfAndOther(int v) {
        log->push_back(name + std::to_string(v));
        // Runs while event is still inside Invoke, so Event has to cope with its list changing
        // under it.
        event->Remove(this, &Listener::RemoveSelfAndOther);
        if (other) event->Remove(other, &Listener::OnValue);
    }
};

}  // namespace

TEST(Event, DeliversInSubscriptionOrderOverASnapshot) {
    std::vector<std::string> log;
    Event<int> e;
    Listener b{&log, "b"};
    // event and other are set only here, because a is the one that removes subscriptions.
    Listener a{&log, "a", &e, &b};
    Listener c{&log, "c"};
    e.Add(&a, &Listener::RemoveSelfAndOther);
    e.Add(&b, &Listener::OnValue);
    e.Add(&c, &Listener::OnValue);

    // a removes itself and b during the delivery; both are still called this time.
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));

    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
}

TEST(Event, MemberSubscriptionsHaveIdentityAndRemovingAbsentIsHarmless) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    e.Remove(&a, &Listener::OnValue);  // nothing subscribed yet
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Remove(&a, &Listener::RemoveSelfAndOther);  // same object, other method: no match
    EXPECT_EQ(e.SubscriberCount(), 2u);
    e.Remove(&a, &Listener::OnValue);
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b3"}));
    e.Remove(&b, &Listener::OnValue);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, LambdaTokensAndReferenceParameters) {
    Event<float&, float&> e;
    const auto t1 = e.Add([](float& basic, float& peak) { basic += 4; peak += 1; });
    e.Add([](float& basic, float& peak) { basic += 2; peak -= 2; });
    float basic = 0, peak = 0;
    e.Invoke(basic, peak);
    // Both handlers work on the caller's variables in turn: 0 + 4 + 2 = 6, and 0 + 1 - 2 = -1.
    EXPECT_FLOAT_EQ(basic, 6);
    EXPECT_FLOAT_EQ(peak, -1);
    e.Remove(t1);
    e.Remove(t1);  // twice is harmless
    basic = peak = 0;
    e.Invoke(basic, peak);
    EXPECT_FLOAT_EQ(basic, 2);
    EXPECT_FLOAT_EQ(peak, -2);
}

TEST(Event, AHandlerAddedDuringDeliveryWaitsForTheNextOne) {
    Event<> e;
    int late = 0;
    // The outer handler adds another inner one at every Invoke. The second Invoke runs the first
    // inner handler and adds a second, which waits in its turn, so late is 1 and not 2.
    e.Add([&] { e.Add([&] { ++late; }); });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}
