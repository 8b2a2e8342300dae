#include "rewards/core/api/currency_records.h"

#include "base/format.h"
#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

std::string CurrencyIdText(CurrencyId id) {
    return ToText(std::to_underlying(id));
}

void CurrencyMetaData::Describe(TypeBuilder<CurrencyMetaData>& type) {
    type.Field("id", &CurrencyMetaData::id);
    type.Field("name", &CurrencyMetaData::name);
    type.Field("symbol", &CurrencyMetaData::symbol);
    type.Field("decimals", &CurrencyMetaData::decimals);
    type.Field("imageUrl", &CurrencyMetaData::imageUrl);
}

void CurrencyResponse::Describe(TypeBuilder<CurrencyResponse>& type) {
    type.Field("balance", &CurrencyResponse::balance);
    type.Field("pending", &CurrencyResponse::pending);
    type.Field("lost", &CurrencyResponse::lost);
    type.Field("decimals", &CurrencyResponse::decimals);
    type.Field("linkedWeb3Currency", &CurrencyResponse::linkedWeb3Currency);
}

}  // namespace sw::TindraWeb3SDK
