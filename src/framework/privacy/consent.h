#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "framework/core/service.h"

namespace sw::Halvex {

/// Flags.
enum class ConsentType : std::int32_t { None = 0, Legal = 1, AdvertisingIdentifier = 2, All = 3 };
SW_DESCRIBE_ENUM(ConsentType, None, Legal, AdvertisingIdentifier, All)

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return ConsentType{std::to_underlying(a) | std::to_underlying(b)};
}
constexpr bool Overlaps(ConsentType a, ConsentType b) {
    return (std::to_underlying(a) & std::to_underlying(b)) != 0;
}

enum class ConsentStatus { Unknown, Granted, Denied, Unavailable };
SW_DESCRIBE_ENUM(ConsentStatus, Unknown, Granted, Denied, Unavailable)

struct Consent {
    bool operator==(const Consent&) const = default;

    /// A single flag.
    ConsentType type = ConsentType::None;
    /// The consent platform's template id. Empty for a consent that is about no named service.
    std::string serviceIdentifier;
    ConsentStatus status = ConsentStatus::Unknown;
};

struct ConsentViewResult {
    std::vector<Consent> consents;
    /// Empty on success.
    std::string error;
    /// In the service's combined answer: the error of each failed view, under that view's kinds.
    OrderedMap<ConsentType, std::string> consentErrors;
};

/// Registered with this interface as a base and named in the "consent" node. Each request makes a view of its own.
class IConsentView {
public:
    virtual ~IConsentView() = default;

    virtual ConsentType SupportedConsentTypes() const = 0;
    /// Asks the user only where that is needed, and gives the current decisions.
    virtual Task<ConsentViewResult> Show() = 0;
    /// Lets the user change earlier legal decisions.
    virtual Task<ConsentViewResult> ShowLegalConsentManagement() = 0;
};

/// Holds a switch that follows a consent.
class IConsentConsumer {
public:
    virtual ~IConsentConsumer() = default;
    virtual bool HasConsent() const = 0;

    Event<bool> hasConsentChanged;
};

/// It has started long before the user answers: ask `DidAskForConsent`, and again at each `consentChanged`.
class IConsentService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IConsentService>& type);

    /// Of a single kind. `AdvertisingIdentifier` always gives exactly one.
    virtual std::vector<Consent> GetConsents(ConsentType consentType) const = 0;
    virtual ConsentStatus GetConsentStatus(const std::string& serviceId) const = 0;
    /// Whether every kind in the mask was asked, whatever the answer.
    virtual bool DidAskForConsent(ConsentType consentType) const = 0;
    virtual Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    virtual Task<ConsentViewResult> OpenConsentManagementAsync() = 0;

    /// Once for each kind, after a whole batch of consents was applied.
    Event<ConsentType> consentChanged;
    /// For each consent of a batch, with its service identifier.
    Event<ConsentType, const std::string&, ConsentStatus> consentStatusChanged;
    Event<const std::string&> askForConsentFailed;
};

}  // namespace sw::Halvex
