#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/ui/document/toggle.h"

namespace sw::Halvex::TesterGUI {

/// One setting of the panel, kept as text in the preferences. It reads the store only when it is made, so two with one
/// key do not see each other's changes.
template <class T>
class PrefsParam {
public:
    /// A stored text that is no `T` is reported, and the default is used.
    explicit PrefsParam(std::string_view incomingKey, T defaultValue = {});
    virtual ~PrefsParam() = default;

    static std::string GetKey(std::string_view incomingKey);
    /// Without reading what is there.
    static void Store(std::string_view incomingKey, const T& value);

    const T& Value() const { return lastValue; }
    /// Does nothing for the value that it has.
    void SetValue(T newValue);
    bool HasValue() const;
    virtual void SaveValue(T newValue);
    /// From the store. Throws for a text that is no `T`.
    T ReadValue() const;

    Event<> onChanged;

private:
    std::string key;
    T lastValue;
};

using BoolParam = PrefsParam<bool>;
using FloatParam = PrefsParam<float>;
using StringParam = PrefsParam<std::string>;

/// A talkative variant for sections of other modules: it reads the store each time, and logs every access.
template <class T>
class PrefsParamPrefs {
public:
    explicit PrefsParamPrefs(std::string_view incomingKey, T defaultValue = {});

    bool HasValue() const;
    bool IsSet() const { return HasValue(); }
    /// Throws for a stored text that is no `T`.
    const T& Value();
    void SetValue(T newValue);

    Event<> onChanged;

private:
    std::string key;
    T lastValue;
};

/// Stored under its caption.
class PrefsToggle final : public Doc::Toggle {
public:
    PrefsToggle(const std::string& itsName, bool defaultValue);
};

/// From now on, every change of the control is stored under that parameter's key.
template <class T>
void StoreChanges(Doc::ValueElement<T>& control, std::string key) {
    control.changed.Subscribe(
        [key = std::move(key)](const Doc::Change<T>& change) { PrefsParam<T>::Store(key, change.value); });
}

}  // namespace sw::Halvex::TesterGUI
