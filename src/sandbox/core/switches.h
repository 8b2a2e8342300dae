#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sandbox/core/words.h"

namespace sw::Sandbox {

/// The knobs of the stand-ins and servers. Whoever obeys a switch declares it when it is installed and reads it
/// at the moment of use. Safe on any thread. An unknown name or a bad value throws `ArgumentError`.
class Switches {
public:
    /// Set with "on" or "off".
    void DeclareFlag(std::string name, bool initial, std::string help);
    void DeclareNumber(std::string name, double initial, std::string help);
    /// The first choice is the default.
    void DeclareChoice(std::string name, std::vector<std::string> choices, std::string help);
    void DeclareText(std::string name, std::string initial, std::string help);
    /// A switch that acts instead of holding a value. `action` runs on the thread that sets it.
    void DeclareCommand(std::string name, std::string usage, std::string help, std::function<void(Words&)> action);

    /// `line` is a name and its value: "offline on", "fail status 500 path /login".
    void Set(std::string_view line);

    bool Flag(std::string_view name) const;
    double Number(std::string_view name) const;
    /// The value of a text or a choice.
    std::string Text(std::string_view name) const;

    /// Every switch with its usage, its help and its present value.
    std::string Help() const;

private:
    using Value = std::variant<std::monostate, bool, double, std::string>;

    struct Switch {
        std::string usage;
        std::string help;
        Value value;
        std::function<Value(Words&)> read;
    };

    void Declare(std::string name, Switch declared);
    const Switch& Find(std::string_view name) const;
    template <class T>
    T Get(std::string_view name) const;

    mutable std::mutex mutex;
    std::map<std::string, Switch, std::less<>> all;
};

}  // namespace sw::Sandbox
