#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/scene/component.h"

namespace sw::Halvex::ExtensionMethods {

/// Puts each item after its dependencies, and otherwise keeps the order. `dependencies` is asked once per item.
/// A cycle throws `InvalidOperationError` or is cut where it closes.
template <class T, class Dependencies>
std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies dependencies, bool throwOnCycle = false) {
    std::vector<T> visited;
    std::vector<T> sorted;
    const auto visit = [&](this const auto& self, const T& item) -> void {
        if (std::ranges::find(visited, item) == visited.end()) {
            visited.push_back(item);
            for (const T& dependency : dependencies(item)) self(dependency);
            sorted.push_back(item);
        } else if (throwOnCycle && std::ranges::find(sorted, item) == sorted.end()) {
            throw InvalidOperationError(Format("Cyclic dependency found on item '{0}'", item));
        }
    };
    for (const T& item : source) visit(item);
    return sorted;
}

template <class T>
std::array<T, 1> Yield(T item) {
    return {std::move(item)};
}

template <class List>
void Shuffle(List& list, RandomGenerator& random = Random::Generator()) {
    random.Shuffle(list);
}

/// Throws `ArgumentError` for an empty list, as does `Last`.
template <class List>
auto PickRandom(const List& list, RandomGenerator& random = Random::Generator()) {
    if (std::empty(list)) throw ArgumentError("The list is empty.");
    return list[random.Range(0, static_cast<int>(std::size(list)))];
}

template <class List>
auto Last(const List& list) {
    if (std::empty(list)) throw ArgumentError("The list is empty.");
    return *std::rbegin(list);
}

template <class List>
void Swap(List& list, std::size_t indexA, std::size_t indexB) {
    std::swap(list.at(indexA), list.at(indexB));
}

/// The first item of each key, in order.
template <class T, class KeySelector>
std::vector<T> DistinctBy(const std::vector<T>& source, KeySelector keySelector) {
    std::vector<T> distinct;
    for (const T& item : source) {
        if (std::ranges::find(distinct, std::invoke(keySelector, item), keySelector) == distinct.end()) {
            distinct.push_back(item);
        }
    }
    return distinct;
}

/// The topmost `T` of each branch below the object.
template <class T>
std::vector<Ref<T>> GetFirstComponents(const SceneObject& object) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& child : object.Children()) {
        if (const Ref<T> own = child->GetComponent<T>()) {
            found.push_back(own);
        } else {
            std::ranges::copy(GetFirstComponents<T>(*child), std::back_inserter(found));
        }
    }
    return found;
}

template <class T>
std::vector<Ref<T>> GetFirstComponents(const Component& component) {
    return GetFirstComponents<T>(component.Object());
}

}  // namespace sw::Halvex::ExtensionMethods
