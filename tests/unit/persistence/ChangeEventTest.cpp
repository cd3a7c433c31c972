/*
 * Checks how an event treats its subscriber list: calling order, removal by id, changes made from
 * inside a callback, and an exception leaving a callback. Each test records calls in a local list
 * or counter that the lambdas capture by reference.
 */
#include "persistence/ChangeEvent.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeEventTest, FiresInSubscriptionOrderUntilUnsubscribed) {
    ChangeEvent<int> event;
    std::vector<std::string> calls;
    const auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    event.Unsubscribe(a);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(ChangeEventTest, CallbacksMayChangeTheListWhileItFires) {
    ChangeEvent<> event;
    std::vector<std::string> calls;
    ChangeEvent<>::SubscriptionId self = 0, victim = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
        // The victim has not run yet in this firing and must now be skipped, while the callback
        // added next must wait for the following Invoke. Only "late" remains after that, hence the
        // final count of 1.
        event.Unsubscribe(victim);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    victim = event.Subscribe([&] { calls.push_back("victim"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(ChangeEventTest, AThrowingCallbackLeavesTheEventUsable) {
    ChangeEvent<> event;
    int calls = 0;
    const auto thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    event.Unsubscribe(thrower);
    event.Subscribe([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

} // namespace
