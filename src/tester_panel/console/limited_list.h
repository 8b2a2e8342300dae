#pragma once

#include <utility>
#include <vector>

namespace sw::Halvex::TesterGUI {

/// Keeps the newest entries. It drops old ones in chunks, so that it shifts the rest only now and then.
template <class T>
class LimitedList {
public:
    /// With a capacity of 0 or less, or no overlap, nothing is ever dropped.
    LimitedList(int itsCapacity, int itsRemoveOverlap) : capacity(itsCapacity), removeOverlap(itsRemoveOverlap) {}

    void Add(T item) {
        list.push_back(std::move(item));
        if (capacity > 0 && removeOverlap > 0 && Count() - capacity > removeOverlap) {
            list.erase(list.begin(), list.begin() + removeOverlap);
        }
    }
    void Clear() { list.clear(); }
    int Count() const { return static_cast<int>(list.size()); }

    /// Oldest first.
    std::vector<T> list;

private:
    int capacity;
    int removeOverlap;
};

}  // namespace sw::Halvex::TesterGUI
