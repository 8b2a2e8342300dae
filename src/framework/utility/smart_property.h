#pragma once

#include <any>
#include <string>
#include <utility>

#include "base/event.h"
#include "base/format.h"

namespace sw::Halvex {

/// A `SmartProperty` of any value type.
class ISmartProperty {
public:
    virtual ~ISmartProperty() = default;
    virtual std::any ContentObject() const = 0;
    /// Throws `std::bad_any_cast` for a value of another type.
    virtual void SetUntypedValue(const std::any& value) = 0;

    Event<ISmartProperty&> smartPropertyValueChanged;
};

template <class T>
class IReadonlySmartProperty {
public:
    virtual ~IReadonlySmartProperty() = default;
    virtual const T& Value() const = 0;

    Event<const T&> valueChanged;
};

/// A value that announces its changes.
template <class T>
class SmartProperty : public IReadonlySmartProperty<T>, public ISmartProperty {
public:
    SmartProperty() = default;
    explicit SmartProperty(T value) : storedValue(std::move(value)) {}

    const T& Value() const final { return storedValue; }
    operator const T&() const { return storedValue; }
    void SetValue(T value) {
        if (!(value == storedValue)) SendUpdateEvent(std::exchange(storedValue, std::move(value)));
    }

    /// Stores without announcing, and returns whether the value differed.
    bool Update(T value) {
        if (value == storedValue) return false;
        storedValue = std::move(value);
        return true;
    }
    void SendUpdateEvent(const T& oldValue) {
        const T newValue = storedValue;
        ValueChange();
        this->valueChanged.Raise(newValue);
        valueChangedFrom.Raise(newValue, oldValue);
        smartPropertyValueChanged.Raise(*this);
    }

    std::any ContentObject() const final { return storedValue; }
    void SetUntypedValue(const std::any& value) final { SetValue(std::any_cast<T>(value)); }

    std::string ToString() const {
        if constexpr (requires { *storedValue; }) {
            if (!storedValue) return "null";
        }
        return ToText(storedValue);
    }

    /// The new value, then the previous one.
    Event<const T&, const T&> valueChangedFrom;

protected:
    /// Runs before the events.
    virtual void ValueChange() {}

private:
    T storedValue{};
};

}  // namespace sw::Halvex
