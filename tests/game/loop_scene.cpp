/*
 * Builds the scene that the game loop tests share and plays it through the same steps a player
 * takes. The economy and the buttons are scene text, to which a test may append objects of its
 * own. Start registers the types and the listeners before any of that text is loaded, and the
 * static helpers then work on the instances the scene has created, so they need a loaded scene.
 */
#include "loop_scene.h"

#include "engine/render/screen.h"
#include "game/global_vars.h"
#include "game/level_database.h"
#include "game/register_types.h"
#include "game/wheel/sector.h"
#include "game_framework/model/missions/mission_events.h"
#include "rewards/features/register_types.h"
#include "support/engine/ui.h"
#include "support/game_framework/model/model_scene.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::Game {
namespace {

// Three presets in each upgrade keep the amounts small enough to check by hand. The five prizes
// have the same icon, so a test tells them apart by index.
constexpr std::string_view economy = R"(
  <Assets>
    <Stat name="power" type="power"/> <Stat name="money" type="money"/> <Stat name="jackpot" type="jackpot"/>
    <GameUpgrade name="volts" statToModify="#power" affectMode="PRESET_VALUES" presetAffects="2, 3, 4"/>
    <GameUpgrade name="income" statToModify="#money" affectMode="PRESET_VALUES" presetAffects="5, 10, 15"/>
    <GameUpgrade name="factor" statToModify="#jackpot" affectMode="PRESET_VALUES" presetAffects="10, 12, 14"/>
  </Assets>
  <Object name="Economy">
    <CurrencyDatabase><list><Currency type="money"/></list></CurrencyDatabase>
    <StatDatabase list="#power, #money, #jackpot"/>
    <GlobalUpgrades powerUpgrade="#volts" moneyUpgrade="#income" jackpotUpgrade="#factor"/>
    <TimedUpgradeManager><upgrades><item id="autoclick"/><item id="autospin"/><item id="x2income"/></upgrades></TimedUpgradeManager>
    <GlobalVars type="player" useCurrencyInventoryModule="true">
      <bitcoinData><Repeat count="5"><item icon="art/icons/coin"/></Repeat></bitcoinData>
    </GlobalVars>
  </Object>)";

constexpr std::string_view worldAndButtons = R"(
  <Include file="game/world/world"/>
  <Ui name="Buttons"><Canvas/>
    <Ui name="SpinButton" size="300 100" anchor="bottom-left">
      <Image/><Shadow/><Button onClick="@.OnClick"/>
      <UISpinButton wheel="@Wheel" generator="@Generator"/><SpinButtonPower generator="@Generator" spinButton="@"/>
    </Ui>
    <Ui name="MoneyPanel"><UIRewardScreen panel="@CollectButton"/>
      <Ui name="CollectButton" size="300 100" anchor="bottom-right"><Image/><Button onClick="@MoneyPanel.OnClickCollect"/></Ui>
    </Ui>
    <Ui name="Hand"><UIHandClickAnimation/>
      <Animator><controller><state name="Idle"/><state name="Click"><event at="0.3" call="OnClick"/></state></controller></Animator>
    </Ui>
    <Ui name="Received"><Text/><ReceiveMoneyNotification display="@"/>
      <Animator><controller><state name="Idle"/><state name="Show"/></controller></Animator>
    </Ui>
  </Ui>)";

}  // namespace

void LoopScene::Start() {
    test::StartModel();
    TindraWeb3SDK::RegisterFeatureTypes(TypeRegistry::Global());
    RegisterTypes(TypeRegistry::Global());
    // The handler is tied to the fixture's lifetime, since it writes to a member and must not run
    // once the fixture is gone.
    Haptics::SetHandler(WhileAlive(this, [this](HapticKind kind) { haptics.push_back(kind); }));
    KVT::MissionEvents::onAddProgress.Subscribe(this, [this](std::string_view type, double amount, std::string_view) {
        progress[std::string(type)] += amount;
    });
}

// Unlike Load, this does not subscribe to the generator's reset, so resets stays 0 in tests that
// sign in.
void LoopScene::LoadSignedIn() {
    test::StartAccounts();
    Start();
    test::SignInGuest({}, std::string(economy).append(worldAndButtons));
}

// The added objects come last and can refer to the world and the buttons by name. Resets are
// counted from after the first frame, so one that happens while the scene starts is left out.
void LoopScene::Load(std::string_view moreObjects) {
    Start();
    test::LoadScene(std::string(economy).append(worldAndButtons).append(moreObjects));
    test::AddEventSystem();
    test::Frames();
    Generator().onReset.Subscribe(this, [this] { ++resets; });
}

double LoopScene::Money() {
    return GlobalVars::Money().Amount();
}

// Adds power directly instead of tapping, so it needs no free view of the generator. It does
// nothing when the generator is already closed to input.
void LoopScene::Charge() {
    while (Generator().isInteractible) Generator().AddPower();
}

// The position is the index of the first sector with that amount: for 5 in 10, 5, 5 it is 1. The
// check before the search matters, as a missing amount would give an index past the last sector. A
// failed assertion leaves this function but not the calling test.
void LoopScene::Win(double coins) {
    const std::vector<double> amounts = Amounts();
    ASSERT_THAT(amounts, testing::Contains(coins));
    Wheel().simulate = true;
    Wheel().simPos = static_cast<int>(std::ranges::find(amounts, coins) - amounts.begin());
    Charge();
    test::Tap("SpinButton");
    ASSERT_TRUE(Wheel().IsSpinning());
    ASSERT_TRUE(test::RunUntil([] { return !Wheel().IsSpinning(); }));
}

void LoopScene::TapWorld(int times) {
    for (int i = 0; i < times; ++i) test::TapAt(Screen::Area().Center());
}

// Raises the record that DoLevelUp looks at, not the balance, so a test can still check the money
// afterwards.
void LoopScene::LevelUp() {
    LevelDatabase::SetHighestMoneyAchieved(LevelDatabase::LevelUpGoalAmount() + 1);
    LevelDatabase::DoLevelUp();
}

std::vector<double> LoopScene::Amounts() {
    std::vector<double> amounts;
    for (const auto& sector : Wheel().Object().GetComponentsInChildren<Sector>()) amounts.push_back(sector->Coins());
    return amounts;
}

}  // namespace sw::Game
