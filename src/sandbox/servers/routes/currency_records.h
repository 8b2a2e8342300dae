#pragma once

#include "sandbox/servers/call.h"

namespace sw::Sandbox {

/// {id, name, symbol, decimals, imageUrl}
Json CurrencyRecord(const Call& call, Currency currency);
/// The caller's {balance, pending, lost, decimals, linkedWeb3Currency}.
Json BalanceRecord(const Call& call, Currency currency);

}  // namespace sw::Sandbox
