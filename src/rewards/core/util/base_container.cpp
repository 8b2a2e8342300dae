/*
 * Turns the class name stored in a BaseContainer into an object through the type registry,
 * answering each failure it checks for with a log line and an empty instance.
 */
#include "rewards/core/util/base_container.h"

#include <algorithm>

#include "base/format.h"
#include "base/type_registry.h"
#include "engine/log/engine_log.h"

namespace sw::TindraWeb3SDK {

Instance detail::CreateImplementation(const std::string& className, const Type& contract) {
    if (className.empty()) {
        EngineLog::Warning(
            Format("No script selected for {0}. Please select a script in the inspector.", contract.Name()));
        return {};
    }
    const auto types = TypeRegistry::Global().All();
    // Takes the first type of that name, so a name shared by two classes yields whichever the
    // registry lists first.
    const auto found = std::ranges::find(types, className, &Type::Name);
    if (found == types.end()) {
        EngineLog::Error(Format("Could not find type: {0}. Make sure the script exists and is compiled.", className));
        return {};
    }
    const Type& type = **found;
    if (type.IsAbstract()) {
        EngineLog::Error("Failed to create instance of " + className);
        return {};
    }
    try {
        // Checked before creation, so a class of the wrong kind is never constructed; the throw
        // shares the logging below.
        if (!type.Is(contract)) throw ArgumentError("It is no " + contract.Name() + ".");
        return type.Create();
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error creating instance of {0}: {1}", className, error));
        return {};
    }
}

}  // namespace sw::TindraWeb3SDK
