/*
 * Resolves an action by name and arguments, then attaches it to an event as a handler. `Choose`
 * finds the overload; `AddTo` later invokes the stored action with either the fixed values or
 * whatever the event passes.
 */
#include "base/bound_call.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/error.h"

namespace sw {

const Action& BoundCall::Choose(const Type& type, std::string_view name, std::size_t fixedCount,
                                std::span<const ValueType* const> eventArguments) {
    const Action* best = nullptr;
    bool isKnown = false;
    for (const Action& action : type.Actions()) {
        if (action.name != name) continue;
        isKnown = true;
        const std::size_t count = action.parameters.size();
        // Fixed arguments are matched by count alone, the event's by type from the front. For an
        // event passing (int, string), an overload taking (int) beats one taking nothing.
        const bool fits = fixedCount > 0 ? count == fixedCount
                                         : count <= eventArguments.size() &&
                                               std::ranges::equal(action.parameters, eventArguments.first(count));
        if (fits && (!best || count > best->parameters.size())) best = &action;
    }
    if (best) return *best;
    throw FormatError(isKnown ? fmt::format("{}.{} does not take these arguments.", type.Name(), name)
                              : fmt::format("{} has no action '{}'.", type.Name(), name));
}

void BoundCall::AddTo(EventBase& event) const {
    // The handler owns this copy, which keeps alive the values that the raw pointers in `fixed`
    // refer to.
    const auto call = std::make_shared<const BoundCall>(*this);
    std::vector<void*> fixed;
    for (const auto& argument : fixedArguments) fixed.push_back(argument.get());
    event.AddBound(life, call, [call, fixed](void* const* passed) {
        call->action->invoke(call->target.address, fixed.empty() ? passed : fixed.data());
    });
}

}  // namespace sw
