#pragma once

#include <algorithm>
#include <vector>

#include "base/random.h"

namespace sw::KVT::IListExtensions {

/// `T()` for an empty list.
template <class T>
T RandomItem(const std::vector<T>& list) {
    return list.empty() ? T() : list[Random::Range(0, static_cast<int>(list.size()))];
}

/// Up to `count` elements, without replacement.
template <class T>
std::vector<T> RandomItems(std::vector<T> list, int count) {
    std::vector<T> picked;
    for (; count > 0 && !list.empty(); --count) {
        picked.push_back(RandomItem(list));
        // An element that equals nothing, such as NaN, stays.
        if (const auto found = std::find(list.begin(), list.end(), picked.back()); found != list.end())
            list.erase(found);
    }
    return picked;
}

/// `T()` for an empty list.
template <class T>
T RemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) return T();
    const auto position = list.begin() + Random::Range(0, static_cast<int>(list.size()));
    T item = std::move(*position);
    list.erase(position);
    return item;
}

template <class T>
void Shuffle(std::vector<T>& list) {
    Random::Generator().Shuffle(list);
}

/// Removes the entries for which `test(key, value)` holds. The test may itself change the map.
template <class Map, class Test>
void RemoveAll(Map& map, Test test) {
    std::vector<typename Map::key_type> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    for (const auto& key : keys) {
        if (const auto entry = map.find(key); entry != map.end() && test(key, entry->second)) map.erase(key);
    }
}

}  // namespace sw::KVT::IListExtensions
