#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace sw {

/// A generation-checked view of whether one `Tracked` object still exists. Cheap to copy, and outlives the object.
class Lifetime {
public:
    /// Of no object: never alive.
    Lifetime() = default;
    /// For things without an owner.
    static Lifetime Forever();

    bool IsAlive() const { return slot && slot->load(std::memory_order_relaxed) == generation; }
    bool operator==(const Lifetime&) const = default;
    /// Some fixed order among identities, which lasts after their objects are gone.
    auto operator<=>(const Lifetime&) const = default;

private:
    friend class Tracked;
    Lifetime(std::atomic<std::uint64_t>* itsSlot, std::uint64_t itsGeneration)
        : slot(itsSlot), generation(itsGeneration) {}

    std::atomic<std::uint64_t>* slot = nullptr;
    std::uint64_t generation = 0;
};

/// The base of whatever a `Ref` can point to, can own a subscription, or can own a task. A copy is a new identity.
/// Interfaces do not derive from it; the classes that implement them do, once.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    Lifetime Life() const { return life; }

protected:
    /// Makes the object absent ahead of its destructor: its handles test false, its subscriptions and tasks end.
    void EndLife();

private:
    Lifetime life;
};

namespace detail {
[[noreturn]] void ThrowAbsent(const std::type_info& type);
[[noreturn]] void ThrowUntracked(const std::type_info& type);
}  // namespace detail

/// Also takes an interface of a `Tracked` object.
template <class T>
Lifetime LifeOf(const T* object) {
    if (!object) return {};
    if constexpr (std::is_convertible_v<const T*, const Tracked*>) {
        return static_cast<const Tracked*>(object)->Life();
    } else {
        const auto* tracked = dynamic_cast<const Tracked*>(object);
        if (!tracked) detail::ThrowUntracked(typeid(*object));
        return tracked->Life();
    }
}

/// A weak handle. It tests false once its target is destroyed, and using it then throws `AbsentError`.
/// `T` may be an interface, and may be incomplete where the handle is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* object) : target(object), life(LifeOf(object)) {}
    template <std::derived_from<T> U>
    Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::derived_from<U, T>)
    Ref(const Ref<U>& other) : target(other.Get()), life(other.Life()) {}

    /// Null when absent. Do not keep the pointer across a wait or a frame.
    T* Get() const { return life.IsAlive() ? target : nullptr; }
    explicit operator bool() const { return life.IsAlive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!life.IsAlive()) detail::ThrowAbsent(typeid(T*));
        return target;
    }

    /// Absent when the target is no `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    Lifetime Life() const { return life; }

    /// All absent handles are equal.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !life.IsAlive(); }

private:
    T* target = nullptr;
    Lifetime life;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Names the owner of a subscription, task or scheduled call, which ends when the owner does.
struct Owner {
    Owner(Lifetime lifetime) : life(lifetime) {}
    template <class T>
    Owner(const T* object) : life(LifeOf(object)) {}
    template <class T>
    Owner(const Ref<T>& object) : life(object.Life()) {}
    template <class T>
    Owner(const std::shared_ptr<T>& object) : Owner(object.get()) {}

    Lifetime life;
};

/// Wraps a callback so that it does nothing once its owner is gone. Use it whenever a lambda that captures `this`
/// is handed to something that may outlive it.
template <class Callback>
auto WhileAlive(Owner owner, Callback callback) {
    return [life = owner.life, callback = std::move(callback)]<class... Args>(Args&&... args) mutable
        requires std::invocable<Callback&, Args...>
    {
        if (life.IsAlive()) callback(std::forward<Args>(args)...);
    };
}

}  // namespace sw
