/*
 * Keeps its pairs in a linked list, appends new ones at the end and finds keys by comparing them
 * one after another. `try_emplace` and `insert_or_assign` are the two ways in, and the other
 * inserting members and the filling constructors go through the first. Both look for the key
 * before they append, which is what keeps keys unique. Filling a map therefore costs quadratic
 * time: 1000 different keys take 499,500 comparisons.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace sw {

/// Like `std::map`, with the same stable references, but in the order of insertion; assigning to a key keeps its
/// place. Keys need only `==`. A look-up walks the entries, so this is for maps of modest size.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using size_type = std::size_t;
    using iterator = std::list<value_type>::iterator;
    using const_iterator = std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // When a key occurs twice, the first entry wins, because `insert` leaves existing entries
    // alone.
    OrderedMap(std::initializer_list<value_type> list) { insert(list.begin(), list.end()); }
    template <std::input_iterator Iterator>
    OrderedMap(Iterator first, Iterator last) {
        insert(first, last);
    }
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) = default;
    // The parameter is already a copy or a moved-from source's content, so one swap serves both
    // kinds of assignment, and assigning a map to itself works. The old entries die with `other`.
    // Assigning entry by entry would not compile, as their keys are const.
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries.swap(other.entries);
        return *this;
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    bool empty() const { return entries.empty(); }
    size_type size() const { return entries.size(); }

    // `Like` may be any type that compares with `Key`, so a `std::string_view` finds a
    // `std::string` key without a copy being made.
    template <class Like = Key>
    iterator find(const Like& key) {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    template <class Like = Key>
    const_iterator find(const Like& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    template <class Like = Key>
    bool contains(const Like& key) const {
        return find(key) != end();
    }

    Value& at(const Key& key) { return Existing(find(key))->second; }
    const Value& at(const Key& key) const { return Existing(find(key))->second; }
    // A missing key is added with a value-initialized `Value`, such as 0 for an `int`; use `at` or
    // `find` to look without adding.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(Key key, Args&&... args) {
        // On this path `args` are not touched, so a value that the caller offered by move is still
        // intact.
        if (const auto found = find(key); found != end()) return {found, false};
        // Builds key and value in place inside the list node, so `Value` need be neither copyable
        // nor movable.
        return {entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                                std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        return try_emplace(Key(std::forward<K>(key)), std::forward<V>(value));
    }
    // The key of the pair is const and so is copied; only the value is moved.
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }
    template <std::input_iterator Iterator>
    void insert(Iterator first, Iterator last) {
        for (; first != last; ++first) insert(*first);
    }
    // Unlike `insert`, this replaces the value of an existing key. The entry stays where it is,
    // and the flag is false.
    std::pair<iterator, bool> insert_or_assign(Key key, Value value) {
        const auto found = find(key);
        if (found == end()) return {entries.emplace(end(), std::move(key), std::move(value)), true};
        found->second = std::move(value);
        return {found, false};
    }

    iterator erase(const_iterator position) { return entries.erase(position); }
    // `key` may refer to the key of the very entry that goes, since it is not read again after the
    // look-up.
    size_type erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        entries.erase(found);
        return 1;
    }
    void clear() { entries.clear(); }

    /// The order counts.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    // A template, so that both forms of `at` share the check and get back the kind of iterator
    // they passed in.
    template <class Iterator>
    Iterator Existing(Iterator position) const {
        if (position == end()) throw std::out_of_range("The key is not in the map.");
        return position;
    }

    std::list<value_type> entries;
};

}  // namespace sw
