#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "base/task.h"

namespace sw::Halvex::Advertisements {

class ISelectorMarker {
public:
    virtual ~ISelectorMarker() = default;
};

/// Chooses among the providers of one ad unit. A selector class serves every kind of ad, and the configuration names it
/// by its full name followed by "`1".
class ISelector : public ISelectorMarker {
public:
    /// Called once, before anything else.
    virtual void Initialize(const Type& resultKind) = 0;
    /// Gives one of `providers`, prepared if possible, or null. `immediate` says that a show is waiting.
    virtual Task<AdProviderPtr> SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                               CancellationToken token) = 0;
    virtual void OnFinished(const IAdResult& result) = 0;
};

}  // namespace sw::Halvex::Advertisements
