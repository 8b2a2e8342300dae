/*
 * Checks that an event keeps working when handlers change it, or even destroy it, while it is
 * being raised or altered. The listeners derive from Tracked, which lets an event or a Ref notice
 * that its target is gone.
 */
#include "base/event.h"

#include <string>

#include <gtest/gtest.h>

namespace sw {
namespace {

struct Listener : Tracked {
    void Add(int amount) { total += amount; }
    void Count() { ++total; }
    int total = 0;
};

TEST(Event, UnsubscribeRemovesOneOfTwoEqualSubscriptions) {
    Event<int> event;
    Listener listener;
    event.Subscribe(&listener, &Listener::Add);
    event.Subscribe(&listener, &Listener::Add);
    event.Subscribe(&listener, &Listener::Count);
    event.Raise(10);
    event.Unsubscribe(&listener, &Listener::Add);
    event.Raise(100);
    // The first raise adds 10 + 10 + 1, the second, with one Add left, 100 + 1.
    EXPECT_EQ(listener.total, 122);
}

TEST(Event, RaisesOverASnapshot) {
    Event<> event;
    std::string calls;
    Subscription second{};
    event.Subscribe([&] {
        calls += 'a';
        event.Unsubscribe(second);
        event.Subscribe([&] { calls += 'c'; });
    });
    second = event.Subscribe([&] { calls += 'b'; });
    event.Raise();
    event.Raise();
    // The first raise still calls b, though already unsubscribed, and not yet the new c; the
    // second calls a and c.
    EXPECT_EQ(calls, "abac");
}

TEST(Event, AHandlerMayDestroyTheEventAndLaterOwners) {
    auto event = std::make_unique<Event<int>>();
    auto doomed = std::make_unique<Listener>();
    Listener survivor;
    event->Subscribe([&] {
        event.reset();
        doomed.reset();
    });
    event->Subscribe(doomed.get(), &Listener::Add);
    event->Subscribe(&survivor, &Listener::Add);
    event->Raise(3);
    // The raise under way skips the destroyed listener but still reaches the one after it.
    EXPECT_EQ(survivor.total, 3);
}

TEST(Event, WhatARemovedHandlerHeldMayUseOrDestroyTheEvent) {
    auto event = std::make_unique<Event<int>>();
    Listener leaving;
    Listener staying;
    const auto holding = [&](auto whenReleased) {
        // A shared_ptr made with a deleter runs it even for a null pointer, so whenReleased is
        // called when the event lets go of the handler.
        return event->Subscribe([held = std::shared_ptr<void>(nullptr, whenReleased)] {});
    };
    const Subscription first = holding([&](void*) { event->UnsubscribeAll(&leaving); });
    event->Subscribe(&leaving, &Listener::Add);
    event->Subscribe(&staying, &Listener::Add);
    event->Unsubscribe(first);
    event->Raise(3);
    EXPECT_EQ(leaving.total, 0);
    EXPECT_EQ(staying.total, 3);

    holding([&](void*) { event.reset(); });
    // Releasing the handler destroys the event while its own Clear is still running.
    event->Clear();
    EXPECT_FALSE(event);
}

TEST(Ref, StaysAbsentWhenItsSlotIsReused) {
    auto first = std::make_unique<Listener>();
    const Ref stale(first.get());
    first.reset();
    Listener second;
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale, nullptr);
    EXPECT_ANY_THROW(stale->Count());
}

}  // namespace
}  // namespace sw
