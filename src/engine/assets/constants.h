#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sw {

/// The named values that a resource can use in `${...}`, with those of an enclosing scope behind them.
class Constants {
public:
    explicit Constants(const Constants* enclosing = nullptr) : outer(enclosing) {}

    void Define(const std::string& name, std::string value) { values[name] = std::move(value); }
    /// Null when undefined.
    const std::string* Find(std::string_view name) const;

    /// Replaces each `${name}` by its value, and each `${arithmetic}` by its result. Throws `FormatError`.
    std::string Substitute(std::string_view text) const;

private:
    const Constants* outer;
    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace sw
