#pragma once

#include "base/event.h"

// What the profile needs of the referral programme, which builds on this module. A build may lack it.
namespace sw::TindraWeb3SDK {

class IReferralManager {
public:
    virtual ~IReferralManager() = default;

    /// The manager sets it when it is created, and then raises `InstanceCreated`.
    static inline Ref<IReferralManager> Instance;
    static inline Event<> InstanceCreated;
    /// After each refresh that obtained data.
    Event<> CacheUpdated;

    /// Whether the first refresh has ended, with data or without.
    virtual bool IsInitialized() const = 0;
    virtual void DebugAddSatsToAccountAndRefereeAccount(int amount) = 0;
};

/// The referral part of the profile window.
class IReferralSection {
public:
    virtual ~IReferralSection() = default;
    virtual void UpdateData() = 0;
};

}  // namespace sw::TindraWeb3SDK
