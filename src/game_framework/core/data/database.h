#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "base/parse.h"
#include "game_framework/core/data/serialization.h"
#include "game_framework/core/singletons.h"

namespace sw::KVT {

/// The save store: one text entry "<store>.<key>" in the preferences for each value. It caches and flushes nothing.
///
/// A value is an `int`, `std::int64_t`, `float`, `double`, `bool`, text, `Json`, or a described record.
class Database : public SafeInstancedManagerComponent<Database> {
public:
    static void Describe(TypeBuilder<Database>& type);

    template <class T>
    using ReadCallback = std::function<void(bool succeeded, T value)>;
    using WriteCallback = std::function<void(bool succeeded, const std::string& message)>;

    /// `defaultValue` stands in for the text of a missing entry; empty text reads as `T()`, a null node for `Json`.
    /// Other text that is no `T` throws `FormatError` or `OverflowError` with the entry's name, and stays as it is.
    template <class T>
    static T Read(std::string_view store, std::string_view key, std::string_view defaultValue = {}) {
        return FromText<T>(store, key, Instance()->_Read(store, key, defaultValue));
    }

    /// For code that must get past a damaged save: gives the default in place of what `Read` would throw, and logs
    /// that once a run for each entry. The entry stays as it is until the game next writes it.
    template <class T>
    static T ReadOrReport(std::string_view store, std::string_view key, std::string_view defaultValue = {}) {
        try {
            return Read<T>(store, key, defaultValue);
        } catch (...) {
            ReportOnce(store, key, std::current_exception());
        }
        return FromText<T>(store, key, std::string(defaultValue));
    }

    /// Runs one step of applying a saved value, and logs what it throws under the entry's name. Guard each piece that
    /// can be restored on its own, so that the next save does not overwrite the readable ones with defaults.
    static bool Restore(std::string_view store, std::string_view key, FunctionRef<void()> step);

    template <class T>
    static void Write(std::string_view store, std::string_view key, const T& value) {
        Instance()->_Write(store, key, TextOf(value));
    }

    // These two finish, callback included, before they return. A failure is thrown, never passed to the callback.
    template <class T>
    static void ReadAsync(std::string_view store, std::string_view key, std::type_identity_t<ReadCallback<T>> callback,
                          std::string_view defaultValue = {}) {
        const auto convert = [store = std::string(store), key = std::string(key), callback](bool ok, std::string text) {
            T value = FromText<T>(store, key, std::move(text));
            if (callback) callback(ok, std::move(value));
        };
        Instance()->_ReadAsync(store, key, convert, defaultValue);
    }
    template <class T>
    static void WriteAsync(std::string_view store, std::string_view key, const T& value, WriteCallback callback = {}) {
        Instance()->_WriteAsync(store, key, TextOf(value), std::move(callback));
    }

    // The back end, which a derived store may replace. It sees only text.
    virtual void _ReadAsync(std::string_view store, std::string_view key, ReadCallback<std::string> callback,
                            std::string_view defaultValue);
    virtual std::string _Read(std::string_view store, std::string_view key, std::string_view defaultValue);
    virtual void _WriteAsync(std::string_view store, std::string_view key, std::string_view text,
                             WriteCallback callback);
    virtual void _Write(std::string_view store, std::string_view key, std::string_view text);

    /// A self-check: writes a value of each kind to the store "atest" and logs how it reads back.
    virtual void Test();

private:
    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::same_as<T, Json> || std::same_as<T, double>) {
            return SaveText(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::convertible_to<const T&, std::string_view>) {
            return ToText(value);
        } else {
            return ToJsonText(value);
        }
    }

    template <class T>
    static T FromText(std::string_view store, std::string_view key, std::string text) {
        if (text.empty()) return T();
        try {
            if constexpr (std::same_as<T, std::string>)
                return text;
            else if constexpr (std::same_as<T, Json>)
                return ParseJson(text);
            else if constexpr (std::same_as<T, bool>)
                return ParseBool(text);
            else if constexpr (std::same_as<T, int>)
                return ParseInt(text);
            else if constexpr (std::same_as<T, std::int64_t>)
                return ParseLong(text);
            else if constexpr (std::same_as<T, float>)
                return ParseFloat(text);
            else if constexpr (std::same_as<T, double>)
                return ParseDouble(text);
            else
                return FromJsonText<T>(text);
        } catch (const OverflowError& error) {
            throw OverflowError(Unreadable(store, key) + ": " + error.what());
        } catch (const FormatError& error) {
            throw FormatError(Unreadable(store, key) + ": " + error.what());
        }
    }

    static std::string Unreadable(std::string_view store, std::string_view key);
    static void ReportOnce(std::string_view store, std::string_view key, const std::exception_ptr& error);
};

}  // namespace sw::KVT
