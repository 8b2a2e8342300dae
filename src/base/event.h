#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/ref.h"

namespace sw {

struct BoundCall;

/// Names one subscription, for removing a lambda.
enum class Subscription : std::uint64_t { None };

/// The part of `Event` that does not depend on its arguments. Main thread only.
class EventBase {
public:
    /// Takes the addresses of the arguments.
    using Call = std::function<void(void* const*)>;

    EventBase() = default;
    EventBase(EventBase&&) = default;
    EventBase& operator=(EventBase&&) = default;

    /// Removes the latest subscription of this method of this owner, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(Owner owner, Method method) {
        RemoveLatest(owner.life, IdentityOf(method));
    }
    template <class... Params>
    void Unsubscribe(void (*function)(Params...)) {
        RemoveLatest(Lifetime::Forever(), IdentityOf(function));
    }
    void Unsubscribe(Subscription subscription);
    void UnsubscribeAll(Owner owner);
    /// Removes every handler added by code; those bound in a scene file stay.
    void Clear();

    /// Of the handlers whose owner lives.
    std::size_t Count() const;

    /// For the scene loader and deep copies.
    void AddBound(Lifetime target, std::shared_ptr<const BoundCall> description, Call call);
    std::vector<std::shared_ptr<const BoundCall>> BoundCalls() const;

protected:
    using Identity = std::array<std::uintptr_t, 2>;

    template <class Pointer>
    static Identity IdentityOf(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof(Identity));
        Identity identity{};
        std::memcpy(identity.data(), &pointer, sizeof pointer);
        return identity;
    }

    Subscription Add(Lifetime owner, Identity identity, Call call, std::shared_ptr<const BoundCall> bound = {});
    void RaiseWith(void* const* arguments) const;

private:
    struct Handler;
    using Handlers = std::vector<std::shared_ptr<const Handler>>;

    void RemoveLatest(Lifetime owner, Identity identity);
    Handlers& Writable();

    // Copied on write while a raise holds it, which is what gives a raise its snapshot.
    std::shared_ptr<Handlers> handlers;
};

/// A multicast event. Handlers run in subscription order over a snapshot, so they may subscribe, unsubscribe, raise
/// again or destroy the event; one removed during a raise still runs in that raise, unless its owner is gone.
/// What a handler throws ends the raise and reaches the raiser. A handler takes all the arguments or none.
template <class... Args>
class Event : public EventBase {
public:
    /// `event.Subscribe(this, &Class::Method)`. The owner derives from `Tracked`.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Subscription Subscribe(T* owner, Method method) {
        return Add(LifeOf(owner), IdentityOf(method), Erase(std::bind_front(method, owner)));
    }

    template <class Handler>
        requires(!std::is_member_function_pointer_v<Handler>)
    Subscription Subscribe(Owner owner, Handler handler) {
        return Add(owner.life, {}, Erase(std::move(handler)));
    }

    /// Without an owner: for functions, and for lambdas that capture nothing which could die before the event.
    template <class Handler>
    Subscription Subscribe(Handler handler) {
        Identity identity{};
        if constexpr (std::is_pointer_v<Handler>) identity = IdentityOf(handler);
        return Add(Lifetime::Forever(), identity, Erase(std::move(handler)));
    }

    void Raise(Args... args) const {
        void* const addresses[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
        RaiseWith(addresses);
    }

private:
    template <class Handler>
    static Call Erase(Handler handler) {
        return [handler = std::move(handler)]([[maybe_unused]] void* const* addresses) mutable {
            if constexpr (std::invocable<Handler&, Args&...>) {
                [&]<std::size_t... i>(std::index_sequence<i...>) {
                    handler(*static_cast<std::remove_reference_t<Args>*>(addresses[i])...);
                }(std::index_sequence_for<Args...>());
            } else {
                static_assert(std::invocable<Handler&>, "The handler does not fit the event's arguments.");
                handler();
            }
        };
    }
};

}  // namespace sw
