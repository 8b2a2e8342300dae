#pragma once

#include <functional>

namespace sw::Halvex::Advertisements {

/// Starts the mediation SDK once per process, as soon as the user's consent decision and the attribution's device id
/// are both known, and passes later consent changes on.
class AlmaxInitializer {
public:
    // The consent platform's identifiers.
    static constexpr const char* usercentricsTemplateId = "uSzhOKhS3";
    static constexpr const char* facebookAudienceNetworkTemplateId = "jg3Oewks1gmD_a";

    /// `onCompleted` may be empty. It runs when the SDK reports its start, or at once if the SDK has already been asked
    /// to start, in which case it may not be initialized yet.
    static void EnsureInitialization(std::function<void()> onCompleted);
};

}  // namespace sw::Halvex::Advertisements
