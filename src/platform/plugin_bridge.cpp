/*
 * Keeps the table of plug-in classes and carries out the calls that the header's templates have
 * turned into `PluginValue`s. `Register` stores a handle in the table, and a `PluginClass` built
 * by name later copies that handle; both share one body, so methods added after registration are
 * found too. A call picks its overload under the body's mutex and runs it after the lock is
 * released.
 */
#include "platform/plugin_bridge.h"

#include <array>
#include <map>
#include <mutex>

#include <fmt/core.h>

#include "base/immortal.h"

namespace sw::Platform {
namespace {

struct Registry {
    std::mutex mutex;
    // `std::less<>` lets `find` take a `std::string_view` without building a string; the body's
    // `methods` do the same.
    std::map<std::string, PluginObject, std::less<>> classes;
};

Registry& TheRegistry() {
    static Immortal<Registry> registry;
    return *registry;
}

PluginObject FindClass(std::string_view name) {
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    const auto found = registry.classes.find(name);
    if (found == registry.classes.end()) throw PluginError(fmt::format("There is no plug-in class {}.", name));
    return found->second;
}

std::string TypeNames(std::span<const PluginValue> values) {
    // The variant's index picks the name, so the order must be that of the alternatives in
    // `PluginValue`: index 2 is `std::int32_t`, hence "int".
    constexpr std::array<std::string_view, std::variant_size_v<PluginValue>> names{
        "null", "boolean", "int", "long", "float", "double", "String", "String[]", "Object"};
    std::string text;
    for (const PluginValue& value : values) text.append(text.empty() ? "" : ", ").append(names[value.index()]);
    return text;
}

}  // namespace

struct PluginObject::Body {
    /// Null when no overload fits. The method stays where it is while the body lives.
    const Method* Find(std::string_view name, Arguments arguments) {
        const std::scoped_lock lock(mutex);
        const Method* latest = nullptr;
        // A multimap keeps equal keys in the order of insertion, so the last one that fits is the
        // latest defined.
        for (auto [overload, end] = methods.equal_range(name); overload != end; ++overload) {
            if (overload->second.fits(arguments)) latest = &overload->second;
        }
        return latest;
    }

    std::string className;
    std::any state;
    std::mutex mutex;
    std::multimap<std::string, Method, std::less<>> methods;
};

PluginObject::PluginObject(std::string className, std::any state)
    : body(std::make_shared<Body>(std::move(className), std::move(state))) {}

const std::string& PluginObject::ClassName() const {
    return Existing().className;
}

void PluginObject::Add(std::string_view name, Method method) const {
    const std::scoped_lock lock(Existing().mutex);
    // `Existing` has already thrown for a null handle by now, so `body` can be used directly.
    body->methods.emplace(name, std::move(method));
}

PluginValue PluginObject::Invoke(std::string_view method, Arguments arguments) const {
    const std::shared_ptr<Body> target = body;  // The method may drop this handle.
    if (!target) throw PluginError(fmt::format("{} was called on a null plug-in object.", method));
    const Method* found = target->Find(method, arguments);
    if (!found)
        throw PluginError(fmt::format("{} has no method {}({}).", target->className, method, TypeNames(arguments)));
    try {
        // The mutex is free here, so the method may call this object again or define more methods
        // on it. Nothing erases a method, so `found` stays valid meanwhile.
        return found->run(arguments);
    } catch (const std::exception& error) {
        // Callers need to catch only `PluginError` for anything derived from `std::exception`; the
        // message survives, the original type does not.
        throw PluginError(error.what());
    }
}

void PluginObject::ThrowWrongResult(std::string_view method, const PluginValue& result) const {
    throw PluginError(fmt::format("{}.{} returned an unexpected {}.", ClassName(), method, TypeNames({&result, 1})));
}

std::any& PluginObject::AnyState() const {
    return Existing().state;
}

PluginObject::Body& PluginObject::Existing() const {
    if (!body) throw PluginError("The plug-in object is null.");
    return *body;
}

PluginClass::PluginClass(std::string_view name) : PluginObject(FindClass(name)) {}

PluginClass PluginClass::Register(std::string_view name) {
    const PluginObject statics{std::string(name)};
    Registry& registry = TheRegistry();
    const std::scoped_lock lock(registry.mutex);
    // Replacing the entry does not touch handles that were looked up before; they keep the old
    // body.
    registry.classes.insert_or_assign(statics.ClassName(), statics);
    return PluginClass(statics);
}

PluginObject CurrentActivity() {
    return PluginClass(playerClassName).Field<PluginObject>("currentActivity");
}

}  // namespace sw::Platform
