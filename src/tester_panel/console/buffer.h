#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/error.h"

namespace sw::Halvex::TesterGUI {

template <class T>
class Buffer;

template <class T>
struct BufferEnumerator {
    const T& operator*() const { return (*buffer)[index]; }
    BufferEnumerator& operator++() {
        ++index;
        return *this;
    }
    bool operator==(const BufferEnumerator&) const = default;

    const Buffer<T>* buffer = nullptr;
    int index = 0;
};

/// A ring of the newest samples, which allocates only once. Adding is the only way to write to it.
template <class T>
class Buffer {
public:
    explicit Buffer(int size) {
        if (size < 1) throw ArgumentError("A buffer needs at least one slot.");
        buffer.resize(size);
    }

    void Add(T value) {
        buffer[writeIndex] = lastAddedValue = std::move(value);
        writeIndex = (writeIndex + 1) % Length();
        ++totalSamples;
    }

    /// 0 is the oldest, and any index wraps round. A slot that was never written holds the default.
    const T& operator[](int index) const {
        const int oldest = totalSamples > Length() ? writeIndex : 0;
        return buffer[(index % Length() + Length() + oldest) % Length()];
    }

    int Length() const { return static_cast<int>(buffer.size()); }
    int Count() const { return static_cast<int>(std::min<std::int64_t>(totalSamples, Length())); }
    /// Outlasts `Clear`.
    const T& LastAddedValue() const { return lastAddedValue; }

    void Clear() {
        std::ranges::fill(buffer, T{});
        writeIndex = 0;
        totalSamples = 0;
    }

    /// Over all `Length()` slots, written or not.
    BufferEnumerator<T> begin() const { return {this, 0}; }
    BufferEnumerator<T> end() const { return {this, Length()}; }

private:
    std::vector<T> buffer;
    int writeIndex = 0;
    std::int64_t totalSamples = 0;
    T lastAddedValue{};
};

}  // namespace sw::Halvex::TesterGUI
