#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace sw {

/// A 64-bit digest of everything that a frame hands the graphics device, so that a frame that would show the same
/// picture as the last one is not drawn again. Two different frames share a digest by chance only; padding that differs
/// makes frames differ, which costs a drawing and never a missed change.
class FrameSignature {
public:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        // Long runs, such as a list of vertices, go four words at a time into lanes that do not wait for each other.
        constexpr std::size_t stride = 4 * sizeof(std::uint64_t);
        if (size >= 2 * stride) {
            std::array<std::uint64_t, 4> lanes{state, ~state, std::rotl(state, 16), std::rotl(state, 48)};
            for (; i + stride <= size; i += stride) {
                std::array<std::uint64_t, 4> words;
                std::memcpy(words.data(), bytes + i, stride);
                for (std::size_t lane = 0; lane < lanes.size(); ++lane) lanes[lane] = Mixed(lanes[lane], words[lane]);
            }
            for (const std::uint64_t lane : lanes) Mix(lane);
        }
        for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            Mix(word);
        }
        std::uint64_t tail = 0;
        if (size > i) std::memcpy(&tail, bytes + i, size - i);
        Mix(tail ^ (static_cast<std::uint64_t>(size) << 56U));
    }

    template <class T>
    void Add(const T& value) {
        static_assert(std::is_standard_layout_v<T>, "Only values whose bytes are all that they hold.");
        AddBytes(&value, sizeof value);
    }

    template <class T>
    void AddAll(std::span<const T> values) {
        static_assert(std::is_standard_layout_v<T>, "Only values whose bytes are all that they hold.");
        AddBytes(values.data(), values.size_bytes());
    }

    std::uint64_t Value() const { return state ^ (state >> 31U); }

private:
    static std::uint64_t Mixed(std::uint64_t into, std::uint64_t word) {
        return std::rotl(into ^ (word * 0x9e3779b97f4a7c15ULL), 27) * 0xbf58476d1ce4e5b9ULL;
    }
    void Mix(std::uint64_t word) { state = Mixed(state, word); }

    std::uint64_t state = 0x243f6a8885a308d3ULL;
};

}  // namespace sw
