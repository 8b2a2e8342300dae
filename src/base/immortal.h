#pragma once

#include <memory>
#include <utility>

namespace sw {

/// A function-local static whose destructor never runs, for the few tables that other statics use while they die.
template <class T>
class Immortal {
public:
    template <class... Args>
    explicit Immortal(Args&&... args) {
        std::construct_at(&value, std::forward<Args>(args)...);
    }
    ~Immortal() {}

    T& operator*() { return value; }
    T* operator->() { return &value; }

private:
    union {
        T value;
    };
};

}  // namespace sw
