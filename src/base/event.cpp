/*
 * Keeps an event's handlers in subscription order and calls them. A raise holds on to the current
 * list as its snapshot, and subscribing or removing goes through `Writable`, which copies a list
 * that is held elsewhere. Handlers of dead owners are skipped by raises and counts, and swept out
 * at the next change.
 */
#include "base/event.h"

#include <algorithm>

namespace sw {
namespace {

// Also drops the handlers of dead owners. They are all destroyed only once the list is in order again, because what a
// handler holds may use or destroy the event when it goes.
void RemoveIf(auto& list, auto isUnwanted) {
    std::remove_reference_t<decltype(list)> removed;
    for (auto& handler : list) {
        // Moving the pointer out leaves a null in the list, which the erase below removes without
        // changing the order of the rest.
        if (!handler->owner.IsAlive() || isUnwanted(*handler)) removed.push_back(std::move(handler));
    }
    std::erase(list, nullptr);
}

}  // namespace

// `identity` is all zeros for lambdas, which are removed by `id` or owner. `bound` is set only for
// calls added through `AddBound`; `Clear` and `UnsubscribeAll` spare those.
struct EventBase::Handler {
    Subscription id;
    Lifetime owner;
    Identity identity;
    Call call;
    std::shared_ptr<const BoundCall> bound;
};

EventBase::Handlers& EventBase::Writable() {
    if (!handlers) {
        handlers = std::make_shared<Handlers>();
    } else if (handlers.use_count() > 1) {
        // Copies the pointers, not the handlers, so the snapshot and the new list share them.
        handlers = std::make_shared<Handlers>(*handlers);
    }
    return *handlers;
}

Subscription EventBase::Add(Lifetime owner, Identity identity, Call call, std::shared_ptr<const BoundCall> bound) {
    static std::atomic<std::uint64_t> lastId = 0;
    // Counting starts at 1, so no id equals `Subscription::None`.
    const Subscription id{++lastId};
    Writable().push_back(std::make_shared<Handler>(id, owner, identity, std::move(call), std::move(bound)));
    // Matches nothing itself and only sweeps out dead owners, so they do not pile up in an event
    // that is only subscribed to.
    RemoveIf(*handlers, [](const Handler&) { return false; });
    return id;
}

void EventBase::AddBound(Lifetime target, std::shared_ptr<const BoundCall> description, Call call) {
    Add(target, {}, std::move(call), std::move(description));
}

void EventBase::RemoveLatest(Lifetime owner, Identity identity) {
    const Handlers& list = Writable();
    // Searches from the back, so a method subscribed twice loses its later subscription first.
    const auto latest = std::find_if(list.rbegin(), list.rend(), [&](const auto& handler) {
        return handler->owner == owner && handler->identity == identity;
    });
    if (latest != list.rend()) Unsubscribe((*latest)->id);
}

void EventBase::Unsubscribe(Subscription subscription) {
    RemoveIf(Writable(), [&](const Handler& handler) { return handler.id == subscription; });
}

void EventBase::UnsubscribeAll(Owner owner) {
    RemoveIf(Writable(), [&](const Handler& handler) { return handler.owner == owner.life && !handler.bound; });
}

void EventBase::Clear() {
    RemoveIf(Writable(), [](const Handler& handler) { return !handler.bound; });
}

std::size_t EventBase::Count() const {
    if (!handlers) return 0;
    return std::ranges::count_if(*handlers, [](const auto& handler) { return handler->owner.IsAlive(); });
}

std::vector<std::shared_ptr<const BoundCall>> EventBase::BoundCalls() const {
    std::vector<std::shared_ptr<const BoundCall>> calls;
    if (!handlers) return calls;
    for (const auto& handler : *handlers) {
        if (handler->bound && handler->owner.IsAlive()) calls.push_back(handler->bound);
    }
    return calls;
}

void EventBase::RaiseWith(void* const* arguments) const {
    // From here on `this` may be gone.
    const std::shared_ptr<const Handlers> snapshot = handlers;
    if (!snapshot) return;
    for (const auto& handler : *snapshot) {
        // Checked just before each call, because an earlier handler may have destroyed this owner.
        if (handler->owner.IsAlive()) handler->call(arguments);
    }
}

}  // namespace sw
