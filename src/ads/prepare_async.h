#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "base/task.h"

namespace sw::Halvex::Advertisements {

/// Real time. Never ends for -1, and throws `ArgumentError` below that.
[[nodiscard]] Task<> DelayMs(int milliseconds, CancellationToken token = {});

inline namespace AdvertisementsExtensions {

/// Prepares the provider unless it is ready, and waits for at most the configuration's `timeoutPrepareAfterMs`.
/// Gives the provider if it is ready; null after a failure, the time-out or a cancellation.
Task<AdProviderPtr> PrepareAsync(AdProviderPtr provider, std::string placement, CancellationToken token = {});

}  // namespace AdvertisementsExtensions
}  // namespace sw::Halvex::Advertisements
