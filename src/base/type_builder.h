#pragma once

#include <type_traits>
#include <utility>

#include "base/object_pool.h"
#include "base/type.h"
#include "base/value_types.h"

namespace sw {

/// A class describes itself once, in a public `static void Describe(TypeBuilder<Class>& type)`:
///
///     type.Base<Component, IClickable>();
///     type.Field("speed", &Rotor::speed).Range(0, 10);
///     type.Property("label", &Rotor::Label, &Rotor::SetLabel);
///     type.Action("Stop", &Rotor::Stop);
///
/// Describe what is authored or stored, not run-time state: every field is copied with its object. A class without a
/// `Describe` of its own has its nearest described ancestor as its base, and nothing more.
template <class T>
class TypeBuilder {
public:
    /// Its base class and the interfaces by which scene files or the registry must find it.
    template <class... Bases>
    TypeBuilder& Base() {
        (type.bases.push_back({&TypeOf<Bases>(), &Upcast<Bases>}), ...);
        return *this;
    }

    /// In place of the name that the C++ class and its namespaces give.
    TypeBuilder& Name(std::string fullName) {
        type.Rename(std::move(fullName));
        return *this;
    }
    TypeBuilder& FormerName(std::string fullName) {
        type.formerNames.push_back(std::move(fullName));
        return *this;
    }
    TypeBuilder& Mark(std::string mark, std::string value = {}) {
        type.marks.Add(std::move(mark), std::move(value));
        return *this;
    }

    template <class Value, class Class>
    sw::Field& Field(std::string name, Value Class::* member) {
        sw::Field& field = Add<Value>(std::move(name));
        field.read = [member](const void* record, sw::Field::Reader reader) { reader(&(Of(record).*member)); };
        field.edit = [member](void* record, sw::Field::Editor editor) { editor(&(Of(record).*member)); };
        return field;
    }

    /// Getter and setter are methods, or lambdas that take the object first.
    template <class Getter, class Setter>
    sw::Field& Property(std::string name, Getter get, Setter set) {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        sw::Field& field = Add<Value>(std::move(name));
        field.read = [get](const void* record, sw::Field::Reader reader) {
            const Value& value = std::invoke(get, Of(record));
            reader(&value);
        };
        field.edit = [get, set](void* record, sw::Field::Editor editor) {
            Value value = std::invoke(get, Of(record));
            editor(&value);
            std::invoke(set, Of(record), std::move(value));
        };
        return field;
    }

    /// A shorthand for scene files that sets other state. It is never read, copied or stored.
    template <class Class, class Parameter>
    sw::Field& Setter(std::string name, void (Class::*set)(Parameter)) {
        using Value = std::remove_cvref_t<Parameter>;
        sw::Field& field = Add<Value>(std::move(name));
        field.edit = [set](void* record, sw::Field::Editor editor) {
            Value value{};
            editor(&value);
            (Of(record).*set)(std::move(value));
        };
        return field;
    }

    /// Overloads may share a name. For one of them, or a method with default arguments, pass
    /// `+[](Class& self) { self.Show(); }`.
    template <class Result, class Class, class... Parameters>
    void Action(std::string name, Result (Class::*method)(Parameters...)) {
        AddAction<Parameters...>(std::move(name), method);
    }
    template <class Result, class Class, class... Parameters>
    void Action(std::string name, Result (Class::*method)(Parameters...) const) {
        AddAction<Parameters...>(std::move(name), method);
    }
    template <class Result, class Class, class... Parameters>
    void Action(std::string name, Result (*function)(Class&, Parameters...)) {
        AddAction<Parameters...>(std::move(name), function);
    }

private:
    friend const Type& TypeOf<T>();

    static const Type& Build() {
        TypeBuilder builder;
        if constexpr (std::is_default_constructible_v<T>) {
            builder.type.create = []() -> std::shared_ptr<void> { return std::allocate_shared<T>(PoolAllocator<T>()); };
        }
        if constexpr (requires { T::Describe(builder); }) {
            T::Describe(builder);
        } else if constexpr (requires { builder.InheritFrom(&T::Describe); }) {
            builder.InheritFrom(&T::Describe);
        }
        builder.type.Finish();
        return builder.type;
    }

    template <class Ancestor>
    void InheritFrom(void (*)(TypeBuilder<Ancestor>&)) {
        Base<Ancestor>();
    }

    template <class To>
    static void* Upcast(void* address) {
        return static_cast<To*>(static_cast<T*>(address));
    }
    static T& Of(const void* record) { return *static_cast<T*>(const_cast<void*>(record)); }

    template <class Value>
    sw::Field& Add(std::string name) {
        return type.fields.emplace_back(sw::Field{.name = std::move(name), .type = &ValueTypeOf<Value>()});
    }

    template <class... Parameters, class Callable>
    void AddAction(std::string name, Callable callable) {
        const auto invoke = [callable](void* record, [[maybe_unused]] void* const* arguments) {
            [&]<std::size_t... i>(std::index_sequence<i...>) {
                (void)std::invoke(callable, Of(record),
                                  *static_cast<std::remove_cvref_t<Parameters>*>(arguments[i])...);
            }(std::index_sequence_for<Parameters...>());
        };
        type.actions.push_back({std::move(name), {&ValueTypeOf<std::remove_cvref_t<Parameters>>()...}, invoke});
    }

    Type& type = Type::Begin(typeid(T));
};

template <class T>
const Type& TypeOf() {
    static const Type& type = TypeBuilder<T>::Build();
    return type;
}

}  // namespace sw
