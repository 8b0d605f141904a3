/*
 * Checks that an Event copes with its subscriber list changing during Invoke, and that a
 * Subscription object unsubscribes when destroyed.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Event;

TEST(Event, SubscriberRemovingItselfDuringInvokeStillLetsOthersRun) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of Subscribe because the callback needs its own id, which is known only after
    // Subscribe returns; the capture by reference lets it see the later value.
    int selfId = 0;
    selfId = event.Subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.Unsubscribe(selfId);
    });
    event.Subscribe([&](int v) { calls.push_back("other" + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2"}));
}

TEST(Event, SubscriberRemovedByAnEarlierOneIsNotCalled) {
    Event<> event;
    int secondCalls = 0;
    int secondId = 0;
    // secondId is still 0 here and is filled in below, before Invoke reads it.
    event.Subscribe([&] { event.Unsubscribe(secondId); });
    secondId = event.Subscribe([&] { ++secondCalls; });
    event.Invoke();
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, SubscriptionUnsubscribesWhenItGoesOutOfScope) {
    Event<> event;
    int calls = 0;
    {
        engine::Subscription sub(event, [&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
}
