/*
 * Lets a tester make requests fail on purpose. The "fail" command is parsed into a rule and
 * appended to a list, and Take checks an arriving request against that list and returns the fault
 * to apply. One mutex guards the list, since commands and requests may come from different
 * threads.
 */
#include "sandbox/core/faults.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "base/error.h"
#include "sandbox/core/switches.h"

namespace sw::Sandbox {
namespace {

using enum Fault::Kind;

constexpr int highestNth = 1'000'000;

Fault ReadFault(const std::string& name, Words& words) {
    // These two read their value right after the name, before any options.
    if (name == "status") return {.kind = Status, .status = words.NextInteger("a status", 200, 599)};
    if (name == "delay") return {.kind = Delay, .seconds = words.NextNumber("a number of seconds")};
    static const std::map<std::string_view, Fault::Kind> plainKinds{
        {"refuse", Refuse},        {"hang", Hang},       {"drop-before", DropBefore},
        {"drop-after", DropAfter}, {"garbage", Garbage}, {"cut", Cut},
        {"stall", Stall}};
    const auto found = plainKinds.find(name);
    if (found == plainKinds.end()) throw ArgumentError(fmt::format("\"{}\" is no fault", name));
    return {.kind = found->second};
}

FaultRule ReadRule(const std::string& name, Words& words) {
    FaultRule rule{.fault = ReadFault(name, words)};
    // Options may come in any order, except that "body" takes all remaining words and so has to be
    // last.
    while (!words.Empty()) {
        const std::string option = words.Next("an option");
        if (option == "path") {
            rule.path = words.Next("a part of a path");
        } else if (option == "nth") {
            // Starts at 1 because 0 in a rule means all matching requests.
            rule.nth = words.NextInteger("a count", 1, highestNth);
        } else if (option == "body" && rule.fault.kind == Status) {
            rule.fault.body = words.Rest();
        } else {
            throw ArgumentError(fmt::format("unexpected \"{}\"", option));
        }
    }
    return rule;
}

}  // namespace

Faults::Faults(Switches& switches) : switches(switches) {
    switches.DeclareFlag("offline", false, "Nothing can be reached: every connection is dropped.");
    switches.DeclareCommand(
        "fail",
        "off|refuse|status N|hang|drop-before|drop-after|delay SECONDS|garbage|cut|stall [path TEXT] [nth N] "
        "[body TEXT...]",
        "Adds a rule that makes requests fail; \"off\" removes all rules.", [this](Words& words) {
            const std::string name = words.Next("a fault");
            // The rule is read completely before it is added, so a faulty command throws and
            // leaves the list as it was.
            name == "off" ? Clear() : Add(ReadRule(name, words));
        });
}

void Faults::Add(FaultRule rule) {
    const std::scoped_lock lock(mutex);
    rules.push_back(std::move(rule));
}

void Faults::Clear() {
    const std::scoped_lock lock(mutex);
    rules.clear();
}

bool Faults::Pending() const {
    const std::scoped_lock lock(mutex);
    // Counted rules are erased when they strike, so a count above 0 is still waiting.
    return std::ranges::any_of(rules, [](const FaultRule& rule) { return rule.nth > 0; });
}

Fault Faults::Take(std::string_view pathAndQuery) {
    // Comes before the rules, so requests made while offline do not use up their counts.
    if (switches.Flag("offline")) return {.kind = DropBefore};
    const std::scoped_lock lock(mutex);
    Fault fate;
    for (auto rule = rules.begin(); rule != rules.end();) {
        const bool matches = pathAndQuery.contains(rule->path);
        // With nth 2, the first match lowers the count to 1 and does nothing; the second brings it
        // to 0, sets the fate and removes the rule. A rule that began at 0 is not lowered and
        // stays.
        const bool spent = matches && rule->nth > 0 && --rule->nth == 0;
        // Overwrites an older rule's fault, since new rules stand at the end. The loop goes on
        // after a hit so that later rules count this request too.
        if (matches && rule->nth == 0) fate = rule->fault;
        rule = spent ? rules.erase(rule) : rule + 1;
    }
    return fate;
}

}  // namespace sw::Sandbox
