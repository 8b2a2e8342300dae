/*
 * Keeps a table of named switches, each with a reader that turns the words after its name into a
 * value. The Declare methods fill the table and give each kind its reader, usage and first value.
 * Set finds a switch, runs its reader without the lock and stores the result under it. The getters
 * copy a value out, and only as the kind it holds. Switches are never removed, which Set relies
 * on.
 */
#include "sandbox/core/switches.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/error.h"

namespace sw::Sandbox {
namespace {

bool ReadFlag(Words& words) {
    const std::string word = words.Next("on or off");
    if (word == "on" || word == "true") return true;
    if (word == "off" || word == "false") return false;
    throw ArgumentError(fmt::format("expected on or off, not \"{}\"", word));
}

// Help picks the overload by the kind of value: a command holds none and gets no note, while a
// flag is shown in the words that set it.
struct ValueNote {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool flag) const { return flag ? " [on]" : " [off]"; }
    std::string operator()(const auto& value) const { return fmt::format(" [{}]", value); }
};

}  // namespace

void Switches::DeclareFlag(std::string name, bool initial, std::string help) {
    Declare(std::move(name), {"on|off", std::move(help), initial, ReadFlag});
}

void Switches::DeclareNumber(std::string name, double initial, std::string help) {
    const auto read = [](Words& words) { return words.NextNumber("a number"); };
    Declare(std::move(name), {"NUMBER", std::move(help), initial, read});
}

void Switches::DeclareChoice(std::string name, std::vector<std::string> choices, std::string help) {
    const auto read = [choices](Words& words) {
        std::string word = words.Next("a choice");
        if (std::ranges::count(choices, word) == 0) throw ArgumentError(fmt::format("\"{}\" is no choice", word));
        return word;
    };
    // An empty list throws at at(0), so a declared choice has a first value that its own reader
    // would accept.
    Declare(std::move(name), {fmt::format("{}", fmt::join(choices, "|")), std::move(help), choices.at(0), read});
}

void Switches::DeclareText(std::string name, std::string initial, std::string help) {
    // Rest takes everything, even nothing, so a line with only the name sets the text to empty.
    Declare(std::move(name), {"TEXT", std::move(help), std::move(initial), &Words::Rest});
}

void Switches::DeclareCommand(std::string name, std::string usage, std::string help,
                              std::function<void(Words&)> action) {
    // A command is a reader that acts and yields the empty value, so the getters refuse its name
    // as one of another kind.
    const auto read = [action = std::move(action)](Words& words) {
        action(words);
        return Value();
    };
    Declare(std::move(name), {std::move(usage), std::move(help), Value(), read});
}

void Switches::Declare(std::string name, Switch declared) {
    const std::scoped_lock lock(mutex);
    // The name is copied into the map, not moved, because the message still needs it.
    if (!all.emplace(name, std::move(declared)).second) {
        throw InvalidOperationError(fmt::format("The sandbox switch \"{}\" is declared twice.", name));
    }
}

void Switches::Set(std::string_view line) {
    Words words(line);
    const std::string name = words.Next("the name of a sandbox switch");
    std::unique_lock lock(mutex);
    // The reference stays good after the unlock because map entries keep their place and none is
    // erased.
    const Switch& target = Find(name);
    // A command may read or set other switches.
    lock.unlock();
    try {
        Value value = target.read(words);
        // A value is stored only once the whole line is accepted: "offline on now" throws at "now"
        // and leaves the flag as it was.
        words.ExpectEnd();
        lock.lock();
        all.at(name).value = std::move(value);
    } catch (const ArgumentError& error) {
        throw ArgumentError(
            fmt::format("Sandbox switch \"{0}\": {1}. Usage: {0} {2}", name, error.what(), target.usage));
    }
}

const Switches::Switch& Switches::Find(std::string_view name) const {
    const auto found = all.find(name);
    if (found != all.end()) return found->second;
    std::string names;
    for (const auto& [known, declared] : all) names += (names.empty() ? "" : ", ") + known;
    throw ArgumentError(fmt::format("The sandbox has no switch \"{}\". It has: {}.", name, names));
}

template <class T>
T Switches::Get(std::string_view name) const {
    const std::scoped_lock lock(mutex);
    if (const T* value = std::get_if<T>(&Find(name).value)) return *value;
    throw ArgumentError(fmt::format("The sandbox switch \"{}\" is of another kind.", name));
}

bool Switches::Flag(std::string_view name) const {
    return Get<bool>(name);
}

double Switches::Number(std::string_view name) const {
    return Get<double>(name);
}

std::string Switches::Text(std::string_view name) const {
    return Get<std::string>(name);
}

std::string Switches::Help() const {
    const std::scoped_lock lock(mutex);
    std::string text;
    for (const auto& [name, declared] : all) {
        text += fmt::format("{} {}\n    {}{}\n", name, declared.usage, declared.help,
                            std::visit(ValueNote(), declared.value));
    }
    return text;
}

}  // namespace sw::Sandbox
