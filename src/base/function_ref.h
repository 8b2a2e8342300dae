#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace sw {

template <class Signature>
class FunctionRef;

/// A callback parameter that is called before the function returns and never stored. Allocates nothing.
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, FunctionRef> && std::invocable<F&, Args...>)
    FunctionRef(F&& function)
        : target(std::addressof(function)), call([](const void* f, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<F>*>(const_cast<void*>(f)))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call(target, std::forward<Args>(args)...); }

private:
    const void* target;
    Result (*call)(const void*, Args...);
};

}  // namespace sw
