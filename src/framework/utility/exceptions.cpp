/*
 * Keeps one process-wide flag that decides whether a reported error is rethrown, or raised as an
 * event and logged. Initialize takes the flag from a property and follows its changes;
 * Deinitialize stops following but leaves the flag at its last value.
 */
#include "framework/utility/exceptions.h"

#include <atomic>

#include "base/text.h"
#include "engine/log/engine_log.h"
#include "framework/config/property_tree.h"

namespace sw::Halvex {
namespace {

constexpr std::string_view throwExceptionsPropertyPath = "throwExceptions";

std::atomic<bool> throwExceptions = false;
std::weak_ptr<TextProperty> throwExceptionsProperty;

void Apply(const std::string& value) {
    // Every text but "true", in whatever case, turns throwing off.
    throwExceptions = EqualsIgnoreCase(value, "true");
}

}  // namespace

void Exceptions::Initialize(const PropertyTree* diagnostics) {
    // Ends an earlier subscription first, so Apply never follows two properties at once.
    Deinitialize();
    const auto property = diagnostics ? diagnostics->GetProperty(throwExceptionsPropertyPath) : nullptr;
    throwExceptionsProperty = property;
    if (property) property->valueChanged.Subscribe(&Apply);
    Apply(property ? property->Value() : "true");
}

void Exceptions::Deinitialize() {
    if (const auto property = std::exchange(throwExceptionsProperty, {}).lock()) {
        property->valueChanged.Unsubscribe(&Apply);
    }
}

void Exceptions::Throw(const std::exception_ptr& error) {
    if (throwExceptions && error) std::rethrow_exception(error);
    // A null error still reaches the subscribers, but is neither thrown nor logged.
    wouldThrow.Raise(error);
    if (error) EngineLog::Error("Exception has not been thrown! " + MessageOf(error));
}

}  // namespace sw::Halvex
