/*
 * Builds the JSON that describes a currency and a player's balance in it; the balance record
 * embeds the currency record, so both draw on the same table.
 */
#include "sandbox/servers/routes/currency_records.h"

#include <array>
#include <utility>

namespace sw::Sandbox {
namespace {

struct Description {
    const char* name;
    const char* symbol;
    const char* picture;
};

constexpr std::array<Description, 3> descriptions{{
    {"Sats", "SATS", "icons/sats"},
    {"ORV", "ORV", "icons/orv"},
    {"Consumer Points", "CP", "icons/points"},
}};

}  // namespace

Json CurrencyRecord(const Call& call, Currency currency) {
    const int id = std::to_underlying(currency);
    // Currency ids count from 1 and the table from 0, so id 1 reads row 0. The table's order must
    // follow the enum. An id without a row makes at() throw.
    const Description& description = descriptions.at(id - 1);
    return {{"id", std::to_string(id)},
            {"name", description.name},
            {"symbol", description.symbol},
            {"decimals", "0"},
            {"imageUrl", call.PictureUrl(description.picture)}};
}

Json BalanceRecord(const Call& call, Currency currency) {
    return {{"balance", call.ledger.Balance(call.user, currency)},
            {"pending", call.ledger.Balance(call.user, currency, Pot::Pending)},
            {"lost", call.ledger.Balance(call.user, currency, Pot::Lost)},
            {"decimals", 0},
            {"linkedWeb3Currency", CurrencyRecord(call, currency)}};
}

}  // namespace sw::Sandbox
