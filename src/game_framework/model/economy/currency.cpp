/*
 * Resolves a currency id to its definition or to the amount that a player holds, and writes
 * amounts in that currency's style. Formatting on a reference first finds the definition through
 * `Registered`, then hands over to `Currency`, which applies its own settings. Lookups of held
 * amounts answer an absence with null, whereas formatting through a reference throws.
 */
#include "game_framework/model/economy/currency.h"

#include "engine/render/sprite.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT {
namespace {

constexpr double exampleAmount = 123456;

// Goes through a reference so that the named shortcuts get the same null checks as
// `OnLocalPlayer`: a missing player or inventory yields null here too.
std::shared_ptr<CurrencyQuantity> HeldByLocalPlayer(std::string_view id) {
    return CurrencyReference(std::string(id)).OnLocalPlayer();
}

// The one place here where an unknown id becomes an exception, so callers use the result without a
// null check.
std::shared_ptr<Currency> Registered(const CurrencyReference& reference) {
    auto currency = reference.Data();
    if (!currency) throw AbsentError(Format("There is no currency with the id \"{0}\".", reference.type));
    return currency;
}

}  // namespace

void Currency::Describe(TypeBuilder<Currency>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("symbol", &Currency::symbol);
    builder.Field("decimalPlaces", &Currency::decimalPlaces);
    builder.Field("singularName", &Currency::singularName);
    builder.Field("pluralName", &Currency::pluralName);
    builder.Field("textColor", &Currency::textColor);
    builder.Field("icon", &Currency::icon);
    builder.Field("worldModel", &Currency::worldModel);
    builder.Field("worldModelPosition", &Currency::worldModelPosition);
    builder.Field("worldModelRotation", &Currency::worldModelRotation);
    builder.Field("worldModelScale", &Currency::worldModelScale);
}

std::shared_ptr<Currency> Currency::MoneyCurrency() {
    return CurrencyDatabase::Get(moneyId);
}

std::shared_ptr<Currency> Currency::GemCurrency() {
    return CurrencyDatabase::Get(gemsId);
}

std::shared_ptr<Currency> Currency::EnergyCurrency() {
    return CurrencyDatabase::Get(energyId);
}

std::shared_ptr<CurrencyQuantity> Currency::PlayerMoney() {
    return HeldByLocalPlayer(moneyId);
}

std::shared_ptr<CurrencyQuantity> Currency::PlayerGems() {
    return HeldByLocalPlayer(gemsId);
}

std::shared_ptr<CurrencyQuantity> Currency::PlayerEnergy() {
    return HeldByLocalPlayer(energyId);
}

std::string Currency::Format(double value) const {
    return CurrencyUtil::Format(value, decimalPlaces, symbol);
}

double Currency::ShownStep(double value) const {
    return CurrencyUtil::ShownStep(value, decimalPlaces);
}

std::string Currency::Example() const {
    return Format(exampleAmount) + " " + pluralName;
}

std::shared_ptr<CurrencyQuantity> CurrencyReference::OnLocalPlayer() const {
    return OnPlayer(BasePlayerCharacter::localPlayer);
}

std::shared_ptr<CurrencyQuantity> CurrencyReference::OnPlayer(Ref<BaseCharacter> player) const {
    // The player is checked before its `currencies` is read, and `OnEntity` checks the inventory
    // in turn.
    return player ? OnEntity(player->currencies) : nullptr;
}

std::shared_ptr<CurrencyQuantity> CurrencyReference::OnEntity(Ref<EntityCurrencyInventory> entityModule) const {
    return entityModule ? entityModule->Get(type) : nullptr;
}

std::string CurrencyReference::Format(double value) const {
    return Registered(*this)->Format(value);
}

double CurrencyReference::ShownStep(double value) const {
    return Registered(*this)->ShownStep(value);
}

std::string CurrencyReference::FormatName(double value) const {
    // `Currency::FormatName` returns a reference into the currency; this one returns a copy, made
    // before the temporary shared pointer lets go. A value of 1 or 0.5 gives the singular, 1.01
    // the plural.
    return Registered(*this)->FormatName(value);
}

}  // namespace sw::KVT
