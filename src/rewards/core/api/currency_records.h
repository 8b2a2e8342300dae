#pragma once

#include <optional>
#include <string>

#include "base/enum.h"
#include "base/type.h"

namespace sw::TindraWeb3SDK {

/// Sats, the platform's own coin, and consumer points.
enum class CurrencyId { SATS = 1, ORV = 2, CP = 3 };
SW_DESCRIBE_ENUM(CurrencyId, SATS, ORV, CP)

/// "1", "2" or "3": the form in bodies, queries and cache keys. `Format` would give the name.
std::string CurrencyIdText(CurrencyId id);

struct CurrencyMetaData {
    static void Describe(TypeBuilder<CurrencyMetaData>& type);

    std::string id;
    std::string name;
    std::string symbol;
    /// The platform sends this one as text.
    std::string decimals;
    std::string imageUrl;
};

struct CurrencyResponse {
    static void Describe(TypeBuilder<CurrencyResponse>& type);

    double balance = 0;
    double pending = 0;
    double lost = 0;
    /// How many a display shows.
    int decimals = 0;
    std::optional<CurrencyMetaData> linkedWeb3Currency;
};

}  // namespace sw::TindraWeb3SDK
