#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "base/event.h"
#include "base/value_type.h"

namespace sw {

/// A described action of some object, as a handler that a scene file put on an event.
struct BoundCall {
    /// The overload of `name` that takes `fixedCount` fixed arguments if there are any; else the one that takes the
    /// most of the event's own arguments. Throws `FormatError` when none fits.
    static const Action& Choose(const Type& type, std::string_view name, std::size_t fixedCount,
                                std::span<const ValueType* const> eventArguments);

    void AddTo(EventBase& event) const;

    Instance target;
    const Action* action = nullptr;
    /// One value for each parameter, or none to pass the event's arguments on.
    std::vector<std::shared_ptr<void>> fixedArguments;
    /// The target's.
    Lifetime life;
};

}  // namespace sw
