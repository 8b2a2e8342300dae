#pragma once

#include <memory>
#include <unordered_map>

#include "base/type_builder.h"

namespace sw {

/// The mark of classes, such as assets, that a copy shares with its original instead of duplicating.
inline constexpr const char* sharedMark = "Shared";

/// Copies described fields. What a shared pointer holds is duplicated once, unless its class is marked `sharedMark`.
/// References and bound calls to anything that was paired or duplicated lead to its copy; handlers added by code are
/// not copied.
class DeepCopy {
public:
    /// Announces that `copy` stands for `original`. Pair everything before copying any fields.
    void Pair(const Instance& original, const Instance& copy);
    /// Both are of the same class.
    void CopyFields(const Instance& from, const Instance& to);
    /// A fresh object of the original's dynamic class.
    Instance Duplicate(const Instance& original);

private:
    void CopyValue(const ValueType& type, const void* from, void* to);
    void CopyBoundCalls(const EventBase& from, EventBase& to);
    const Instance* CopyOf(const Instance& original) const;

    std::unordered_map<const void*, Instance> copies;
};

/// A deep copy that is never sliced: the object's dynamic class must be registered or otherwise described.
template <class T>
std::shared_ptr<T> Clone(const T& original) {
    const Instance instance = InstanceOf(&original);
    if (instance.type->Info() != typeid(original)) {
        throw InvalidOperationError("Cannot copy this " + instance.type->Name() + ": its class is not registered.");
    }
    return DeepCopy().Duplicate(instance).AsShared<T>();
}

}  // namespace sw
