/*
 * Sets up a player who can use the earning features, and opens those features' windows for the
 * tests. `StartEarning` registers the classes, describes windows and managers as XML and passes
 * them to `StartWallet`, which signs the player in. The `Open...` functions rely on that scene:
 * they go through the `WindowManager` or the HUD, then let time pass so that the answers are in
 * when they return.
 */
#include "support/rewards/features/features_run.h"

#include "base/format.h"
#include "base/type_registry.h"
#include "engine/engine.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/chest_drops/chest_drop_manager.h"
#include "rewards/features/featured_games/arcade_centre_window.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/features/register_types.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_screen.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::test {

using namespace TindraWeb3SDK;

namespace {

struct NoData {
    static void Describe(TypeBuilder<NoData>&) {}
};

/// Where the pages' back buttons lead, as the home window does in the client.
struct HomeStandIn : BaseWindow<NoData> {
    // There is nothing to load, so the window reports itself as initialized right away.
    void Initialize() override { SetIsInitialized(true); }
};

}  // namespace

User StartEarning(WalletPlayer player, std::string_view moreWindows) {
    StartAccounts();
    RegisterFeatureTypes(TypeRegistry::Global());
    TypeRegistry::Global().Add<HomeStandIn>();
    const std::string windows = R"(<Include file="rewards/spin_wheel"/><Include file="rewards/jars"/>
                                   <Include file="rewards/chest_drops"/><Include file="rewards/featured_games"/>
                                   <Include file="rewards/offerwall"/>
                                   <Ui template="rewards/window" name="HomePage" title="Home">
                                     <HomeStandIn style="page" id="OverviewWindow"/>
                                   </Ui>)" +
                                std::string(moreWindows);
    // The home window is where the free chests will be; until then they lie over the wallet.
    constexpr auto managers = R"(<Object name="SpinWheelManager"><SpinWheelManager/></Object>
                                 <Object name="JarsManager"><JarsManager/></Object>
                                 <Object name="OfferwallManager"><OfferwallManager/></Object>
                                 <Object name="CrossPromoManager"><CrossPromoManager defaultImage="art/icons/star"/></Object>
                                 <Object name="ChestDropManager">
                                   <ChestDropManager falloutRewardSprite="art/icons/gift"
                                                     falloutChestSprite="art/chest_drops/chest">
                                     <clientDefinedRewards>
                                       <item type="currency" currencyType="SATS" sprite="art/icons/sats"/>
                                       <item type="currency" currencyType="ORV" sprite="art/icons/orv"/>
                                     </clientDefinedRewards>
                                   </ChestDropManager>
                                 </Object>
                                 <Ui name="ChestsHud">
                                   <Canvas sortingOrder="${navBarOrder}"/>
                                   <Ui template="rewards/chest_drops/free_chests" anchor="center" size="900 0"/>
                                 </Ui>)";
    // Windows and managers take separate ways: the windows go in beside the wallet's, the managers
    // are loaded as scene objects with the HUD.
    const User user = StartWallet(player, windows, managers);
    // Before the sign-in there was no token to send.
    TakeErrors("failed: Response was null");
    return user;
}

void OpenSpinWheel() {
    // The window is fetched by its type and shown directly, so the scene needs no button for it.
    WindowManager::Instance()->GetWindow<SpinWheel::UI::UISpinWheelScreen>()->ShowInstant();
    Seconds(1);
}

void OpenJars() {
    // The order matters: the HUD's button opens the wallet, and "SaveAndGrow" is tapped inside it.
    TapAndWait("Rewards");
    TapAndWait("SaveAndGrow");
}

double SatsOfPlayer() {
    return SatsOnServer();
}

void OpenFeaturedGames() {
    WindowManager::Instance()->GetWindow<CrossPromo::ArcadeCentreWindow>()->ShowInstant();
    Seconds(1);
}

void OpenOfferwall() {
    WindowManager::Instance()->GetWindow<Offerwall::OfferwallWindow>()->ShowInstant();
    Seconds(1);
}

Offerwall::OfferwallOffer& TileOf(int offerId) {
    // A tile of the pool may have no data, so that is checked before the id is read.
    for (const Ref<Offerwall::OfferwallOffer>& tile : Find<Offerwall::OfferwallWindow>("OfferwallWindow").Pool()) {
        if (tile->Data() && tile->Data()->id == offerId) return *tile;
    }
    throw std::runtime_error(Format("No tile shows the offer {0}", offerId));
}

void PlayerLeavesAndComesBack() {
    Engine::SetFocused(false);
    // The frames in between let the loss of focus take effect before the return. No frame runs
    // after the second change, so the caller has to let time pass before looking for what the
    // return sets off.
    Frames();
    Engine::SetFocused(true);
}

void LoadChests() {
    ChestDrops::ChestDropManager::Instance()->GetUserChests(true);
    Seconds(1);
}

std::string FaultCaseName(std::string_view series, std::string_view fault) {
    std::string name(fault);
    // GoogleTest takes only letters, digits and underscores in the names of parameterised cases,
    // so everything else is dropped: "status 500" becomes "status500", and with the series "Claim"
    // the name is "Claim_status500". Faults that differ only in blanks or punctuation end up with
    // the same name, and names must be unique within a suite. The cast is needed because
    // `std::isalnum` is undefined for negative values.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return series.empty() ? name : std::string(series) + "_" + name;
}

void SettleSpin() {
    // This is a fixed time, not a condition, so it has to stay longer than the whole sequence on
    // the wheel.
    Seconds(12);
}

}  // namespace sw::test
