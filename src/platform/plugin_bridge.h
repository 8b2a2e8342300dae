#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/error.h"

/// Calls to the phone's plug-ins by class and method name. Any thread may call, and a method runs on its caller's.
///
///     PluginObject listener("com.example.Listener");
///     listener.Define("Answered", [](bool ok, std::string text) { ... });
///     PluginClass("com.example.Quiz").Call<PluginObject>("getInstance").Call("ask", listener, 3);
///
/// The other side:
///
///     PluginObject quiz("com.example.Quiz");
///     quiz.Define("ask", [](PluginObject listener, int number) { listener.Call("Answered", true, "42"); });
///     PluginClass::Register("com.example.Quiz").Define("getInstance", [quiz] { return quiz; });
namespace sw::Platform {

/// An unknown class or method, arguments or a result of the wrong type, or whatever a method threw.
struct PluginError : Error {
    using Error::Error;
};

class PluginObject;

/// What crosses the bridge. Types must match exactly, as in a method's signature: an `int` is no `std::int64_t`.
/// Null is the first alternative; it fits `std::optional<std::string>` and `PluginObject`. A parameter or result
/// declared as `PluginValue` takes anything.
using PluginValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::vector<std::string>, PluginObject>;

/// A shared handle to an object on either side of the bridge: a plug-in's instance, or a listener made for it.
class PluginObject {
public:
    /// Null.
    PluginObject() = default;
    /// A new object without methods. `state` is for its implementer, who may be handed the object again.
    explicit PluginObject(std::string className, std::any state = {});

    explicit operator bool() const { return body != nullptr; }
    bool operator==(const PluginObject&) const = default;
    const std::string& ClassName() const;

    /// Throws `PluginError`. Without a `Result`, what the method returns is ignored.
    template <class Result = void, class... Args>
    Result Call(std::string_view method, const Args&... args) const;

    /// Adds a method, given as a lambda without `auto` parameters; of overloads that fit a call, the latest runs.
    /// The other side keeps a listener for as long as it likes, so capture nothing that could die first.
    template <class Function>
    const PluginObject& Define(std::string_view method, Function function) const {
        return DefineTyped(method, std::function(std::move(function)));
    }

    template <class T>
    T& State() const {
        if (T* state = std::any_cast<T>(&AnyState())) return *state;
        throw PluginError(ClassName() + " is not the kind of object that was expected.");
    }

private:
    struct Body;
    using Arguments = std::span<const PluginValue>;
    struct Method {
        bool (*fits)(Arguments);
        std::function<PluginValue(Arguments)> run;
    };

    template <class Result, class... Params>
    const PluginObject& DefineTyped(std::string_view method, std::function<Result(Params...)> function) const;
    void Add(std::string_view name, Method method) const;
    PluginValue Invoke(std::string_view method, Arguments arguments) const;
    [[noreturn]] void ThrowWrongResult(std::string_view method, const PluginValue& result) const;
    std::any& AnyState() const;
    Body& Existing() const;

    std::shared_ptr<Body> body;
};

/// A plug-in's class: its methods are the static ones.
class PluginClass : public PluginObject {
public:
    /// Looks the class up. Throws `PluginError` when there is none.
    explicit PluginClass(std::string_view name);
    /// Makes a class known, in place of any other of that name.
    static PluginClass Register(std::string_view name);

    template <class... Args>
    PluginObject New(const Args&... args) const {
        return Call<PluginObject>(constructor, args...);
    }
    /// Reads a static field, which is defined like a method without parameters.
    template <class Result>
    Result Field(std::string_view name) const {
        return Call<Result>(name);
    }

    /// The name under which to define what `New` calls.
    static constexpr std::string_view constructor = "<init>";

private:
    explicit PluginClass(PluginObject statics) : PluginObject(std::move(statics)) {}
};

/// The class whose static field "currentActivity" holds the application's activity.
inline constexpr std::string_view playerClassName = "com.sparkwheel.player.Player";
PluginObject CurrentActivity();

namespace detail {

template <class T>
PluginValue ToValue(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
        return {};
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return value ? PluginValue(*value) : PluginValue();
    } else if constexpr (std::is_same_v<T, PluginObject>) {
        return value ? PluginValue(value) : PluginValue();
    } else {
        return value;
    }
}

template <class T>
using Stored = std::conditional_t<std::is_same_v<T, std::optional<std::string>>, std::string, T>;

template <class T>
bool Fits(const PluginValue& value) {
    if constexpr (std::is_same_v<T, PluginValue>) {
        return true;
    } else {
        const bool takesNull = std::is_same_v<T, PluginObject> || std::is_same_v<T, std::optional<std::string>>;
        return std::holds_alternative<Stored<T>>(value) || (takesNull && std::holds_alternative<std::monostate>(value));
    }
}

template <class T>
T FromValue(const PluginValue& value) {
    if constexpr (std::is_same_v<T, PluginValue>) {
        return value;
    } else {
        const auto* stored = std::get_if<Stored<T>>(&value);
        return stored ? T(*stored) : T();
    }
}

}  // namespace detail

template <class Result, class... Args>
Result PluginObject::Call(std::string_view method, const Args&... args) const {
    const PluginValue result = Invoke(method, std::vector<PluginValue>{detail::ToValue(args)...});
    if constexpr (!std::is_void_v<Result>) {
        if (!detail::Fits<Result>(result)) ThrowWrongResult(method, result);
        return detail::FromValue<Result>(result);
    }
}

template <class Result, class... Params>
const PluginObject& PluginObject::DefineTyped(std::string_view method,
                                              std::function<Result(Params...)> function) const {
    [&]<std::size_t... i>(std::index_sequence<i...>) {
        const auto fits = [](Arguments given) {
            return given.size() == sizeof...(i) && (detail::Fits<std::decay_t<Params>>(given[i]) && ...);
        };
        auto run = [function = std::move(function)]([[maybe_unused]] Arguments given) -> PluginValue {
            if constexpr (std::is_void_v<Result>) {
                function(detail::FromValue<std::decay_t<Params>>(given[i])...);
                return {};
            } else {
                return detail::ToValue(function(detail::FromValue<std::decay_t<Params>>(given[i])...));
            }
        };
        Add(method, {fits, std::move(run)});
    }(std::index_sequence_for<Params...>());
    return *this;
}

}  // namespace sw::Platform
