/*
 * Keeps single settings as text in the preferences and converts them to and from `bool`, `float`
 * and `std::string`. `PrefsParam` works on a cached value and writes when it changes, while
 * `PrefsParamPrefs` goes back to the store on each read. Their key prefixes differ, so the same
 * incoming key names two separate entries.
 */
#include "tester_panel/shell/prefs_param.h"

#include "base/error.h"
#include "base/format.h"
#include "base/parse.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "framework/logging/log.h"

namespace sw::Halvex::TesterGUI {
namespace {

template <class T>
T Read(const std::string& key) {
    const std::string text = Preferences::GetString(key);
    if constexpr (std::same_as<T, bool>) {
        return ParseBool(text);
    } else if constexpr (std::same_as<T, float>) {
        return ParseFloat(text);
    } else {
        return text;
    }
}

template <class T>
void Write(const std::string& key, const T& value) {
    Preferences::SetString(key, ToText(value, std::floating_point<T> ? "R" : ""));
    // Saved with each write, so no caller has to do it later.
    Preferences::Save();
}

}  // namespace

template <class T>
PrefsParam<T>::PrefsParam(std::string_view incomingKey, T defaultValue)
    : key(GetKey(incomingKey)), lastValue(std::move(defaultValue)) {
    try {
        // The assignment happens after parsing has succeeded, so a failure leaves the default in
        // `lastValue` and the bad text in the store until the next write.
        if (HasValue()) lastValue = ReadValue();
    } catch (const Error& error) {
        Log::ErrorFormat(
            "[TesterGUI:PrefsParam] Failed to parse stored value for key {0}={1} with exception '{2}'. "
            "This issue should be transient - will dissapear when new values are serialized",
            key, Preferences::GetString(key), error);
    }
}

template <class T>
std::string PrefsParam<T>::GetKey(std::string_view incomingKey) {
    return Format("TesterGuiPrefs_{0}", incomingKey);
}

template <class T>
void PrefsParam<T>::Store(std::string_view incomingKey, const T& value) {
    Write(GetKey(incomingKey), value);
}

template <class T>
void PrefsParam<T>::SetValue(T newValue) {
    // Setting the default on a fresh parameter therefore stores nothing, and `HasValue` stays
    // false.
    if (newValue == lastValue) return;
    // Saved before the event, so that listeners already see the new value. Calling `SaveValue`
    // directly stores without raising `onChanged`.
    SaveValue(std::move(newValue));
    onChanged.Raise();
}

template <class T>
bool PrefsParam<T>::HasValue() const {
    return Preferences::HasKey(key);
}

template <class T>
void PrefsParam<T>::SaveValue(T newValue) {
    lastValue = std::move(newValue);
    Write(key, lastValue);
}

template <class T>
T PrefsParam<T>::ReadValue() const {
    return Read<T>(key);
}

template <class T>
PrefsParamPrefs<T>::PrefsParamPrefs(std::string_view incomingKey, T defaultValue)
    : key(Format("PrefsParam_{0}", incomingKey)), lastValue(std::move(defaultValue)) {}

template <class T>
bool PrefsParamPrefs<T>::HasValue() const {
    return Preferences::HasKey(key);
}

template <class T>
const T& PrefsParamPrefs<T>::Value() {
    // With no stored entry this returns what the object last held. The reference points to
    // `lastValue`, which the next read or write overwrites.
    if (HasValue()) lastValue = Read<T>(key);
    EngineLog::Info(Format("returning Value {0}", lastValue));
    return lastValue;
}

template <class T>
void PrefsParamPrefs<T>::SetValue(T newValue) {
    EngineLog::Info(Format("Writing {0} = {1}", key, newValue));
    lastValue = std::move(newValue);
    Write(key, lastValue);
    // Raised even when the value is the same as before, unlike in `PrefsParam`.
    onChanged.Raise();
}

// The member templates are defined in this source file, so another `T` needs its own line here to
// link.
template class PrefsParam<bool>;
template class PrefsParam<float>;
template class PrefsParam<std::string>;
template class PrefsParamPrefs<bool>;
template class PrefsParamPrefs<float>;
template class PrefsParamPrefs<std::string>;

PrefsToggle::PrefsToggle(const std::string& itsName, bool defaultValue)
    : Toggle(itsName, BoolParam(itsName, defaultValue).Value()) {
    // Subscribed after the base has its initial value. `Store` builds the same key that the
    // temporary `BoolParam` read from.
    StoreChanges(*this, itsName);
}

}  // namespace sw::Halvex::TesterGUI
