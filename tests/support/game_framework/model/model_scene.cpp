/*
 * Starts the engine with the model's types and loads a small scene with currencies, stats and a
 * local player. Types are registered before the scene is loaded, because its markup names them.
 */
#include "support/game_framework/model/model_scene.h"

#include "game_framework/model/register_types.h"

namespace sw::test {
namespace {

constexpr std::string_view registriesAndPlayer = R"(
    <Object name="Registries">
      <CurrencyDatabase><list>
        <Currency type="money"/><Currency type="gems" symbol="G" decimalPlaces="0"/>
      </list></CurrencyDatabase>
      <StatDatabase><list>
        <Stat type="power"/><Stat type="money"/><Stat type="jackpot" stackType="MULTIPLICATIVE"/>
      </list></StatDatabase>
    </Object>
    <Object name="Player">
      <TestPlayer type="player" useCurrencyInventoryModule="true" useResourceInventoryModule="true"/>
    </Object>)";

}  // namespace

void StartModel() {
    StartEngine();
    TypeRegistry& registry = TypeRegistry::Global();
    KVT::RegisterCoreTypes(registry);
    KVT::RegisterModelTypes(registry);
    registry.Add<TestPlayer, TestCharacter>();
}

KVT::BasePlayerCharacter& LoadModelScene(std::string_view objects) {
    StartModel();
    // The caller's objects follow the registries and the player, so they can refer to both.
    LoadScene(std::string(registriesAndPlayer).append(objects));
    Frames();
    return *KVT::BasePlayerCharacter::localPlayer;
}

KVT::CurrencyQuantity& Money() {
    const auto money = KVT::Currency::PlayerMoney();
    // Turns a null result into an error with a message, so callers can use the reference without a
    // check.
    if (!money) throw Error("There is no local player with money.");
    return *money;
}

}  // namespace sw::test
