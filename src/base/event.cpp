#include "base/event.h"

#include <algorithm>

namespace sw {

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
        handlers = std::make_shared<Handlers>(*handlers);
    }
    std::erase_if(*handlers, [](const auto& handler) { return !handler->owner.IsAlive(); });
    return *handlers;
}

Subscription EventBase::Add(Lifetime owner, Identity identity, Call call, std::shared_ptr<const BoundCall> bound) {
    static std::atomic<std::uint64_t> lastId = 0;
    const Subscription id{++lastId};
    Writable().push_back(std::make_shared<Handler>(id, owner, identity, std::move(call), std::move(bound)));
    return id;
}

void EventBase::AddBound(Lifetime target, std::shared_ptr<const BoundCall> description, Call call) {
    Add(target, {}, std::move(call), std::move(description));
}

void EventBase::RemoveLatest(Lifetime owner, Identity identity) {
    Handlers& list = Writable();
    const auto latest = std::find_if(list.rbegin(), list.rend(), [&](const auto& handler) {
        return handler->owner == owner && handler->identity == identity;
    });
    if (latest != list.rend()) list.erase(std::next(latest).base());
}

void EventBase::Unsubscribe(Subscription subscription) {
    std::erase_if(Writable(), [&](const auto& handler) { return handler->id == subscription; });
}

void EventBase::UnsubscribeAll(Owner owner) {
    std::erase_if(Writable(), [&](const auto& handler) { return handler->owner == owner.life && !handler->bound; });
}

void EventBase::Clear() {
    std::erase_if(Writable(), [](const auto& handler) { return !handler->bound; });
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
        if (handler->owner.IsAlive()) handler->call(arguments);
    }
}

}  // namespace sw
