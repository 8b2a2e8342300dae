/*
 * Runs the timed video offers, the object that depends on a loaded video and the review mode icon
 * in small scenes, and lets simulated time or raised events drive them. Load has to register the
 * game's types before it reads the scene text. Offers of one group share a static list, through
 * which they keep out of each other's way.
 */
#include <set>

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/ui/text.h"
#include "game/register_types.h"
#include "game/ui/fomo_offers.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "support/ads/ads_run.h"
#include "support/game_framework/model/model_scene.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::Game {
namespace {

using test::Find;
using test::Seconds;

void Load(const std::string& objects) {
    test::StartModel();
    RegisterTypes(TypeRegistry::Global());
    test::LoadScene(objects);
    test::Frames();
}

// The shortest and the longest wait are the same, which takes the chance out of when an offer
// appears.
std::string RowOffer(std::string_view name, std::string_view group, int delay) {
    return Format(R"(<Ui name="{0}">
        <UIRvFomoOffer panel="@Panel" offerGroup="{1}" regularOffer="@Regular" fomoOffer="@Limited" fomoOfferTime="8.2"
                       fomoCountdownTimer="@Limited" minTimeUntilFOMO="{2}" maxTimeUntilFOMO="{2}"/>
        <Ui name="Panel"><Ui name="Regular"/><Ui name="Limited"><Text/></Ui></Ui>
      </Ui>)",
                  name, group, delay);
}

bool IsLimited(std::string_view name) {
    return Find<UIRvFomoOffer>(name).IsShowingFomoOffer();
}

TEST(LimitedOffers, ThoseOfOneGroupTakeTurns) {
    Load(RowOffer("First", "A", 4) + RowOffer("Second", "A", 5) + RowOffer("Other", "", 5));
    // First appears at 4 seconds and holds the group, so Second, due at 5, has to wait. Other is
    // not in group A and appears at 5. First's 8.2 seconds are over at about 12.2, which leaves
    // Second on show when the test looks again at 15.5.
    Seconds(5.5);
    EXPECT_TRUE(IsLimited("First"));
    EXPECT_FALSE(IsLimited("Second"));
    EXPECT_TRUE(IsLimited("Other"));
    EXPECT_EQ(Find<UIRvFomoOffer>("Other").fomoCountdownTimer->GetText(), "9");
    EXPECT_EQ(test::CountLogged("FOMO Offer ready - True"), 1);

    Seconds(10);
    EXPECT_FALSE(IsLimited("First"));
    EXPECT_TRUE(IsLimited("Second"));

    // Destroying an offer while it is on show must also free its group, or the others in it would
    // be blocked for good.
    Find("Second").DestroyImmediate();
    EXPECT_EQ(UIRvFomoOffer::offers.size(), 2);
    EXPECT_FALSE(UIRvFomoOffer::GroupHasOffer("A"));
}

TEST(LimitedOffers, APopUpWaitsOutAVetoAndSurvivesAMissingVideo) {
    Load(R"(<Ui name="Offer">
              <UIRvPureFomoOffer panel="@Panel" fomoCountdownTimer="@Panel" minTimeUntilFOMO="2" maxTimeUntilFOMO="2"/>
              <Ui name="Panel"><Text/><Button/></Ui>
            </Ui>)");
    auto& offer = Find<UIRvPureFomoOffer>("Offer");
    offer.onWatchedFomoRv.Subscribe([] { ADD_FAILURE() << "Granted without a video."; });
    // The offer is due after 2 seconds and is turned down. It has to try again by itself, as
    // nothing but the veto is changed before it is seen at 4.5 seconds.
    offer.canShowOffer = [] { return false; };
    Seconds(3);
    EXPECT_FALSE(offer.IsVisible());

    offer.canShowOffer = nullptr;
    Seconds(1.5);
    offer.OnClickOffer();
    EXPECT_TRUE(offer.IsVisible());
    EXPECT_TRUE(Find<Button>("Panel").interactable);
    // It leaves with its last second on show, also while it fades out.
    std::set<std::string> counted;
    for (int frame = 0; frame < 570; ++frame) {
        test::Frames();
        counted.insert(offer.fomoCountdownTimer->GetText());
    }
    EXPECT_FALSE(offer.IsVisible());
    EXPECT_EQ(counted, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(RVRefresh, ShowsItsChildrenAlsoWhenTheVideoCameWhileItWasOff) {
    test::StartModel();
    // The switch is set before the services start, so that their first request already finds no
    // video.
    test::SetSwitch("ads no-fill");
    test::StartAdServices();
    Load(R"(<Object name="Videos"><RVRefresh/><Object name="Boost"/></Object>)");
    EXPECT_FALSE(Find("Boost").IsActiveSelf());

    // The video arrives while the object is inactive, so it has to look for one again when it is
    // switched on.
    Find("Videos").SetActive(false);
    test::SetSwitch("ads fill");
    test::WaitForAds();
    Find("Videos").SetActive(true);
    EXPECT_TRUE(Find("Boost").IsActiveSelf());
}

TEST(UIAndroidAdIcon, StaysOnlyInReviewMode) {
    Load(R"(<Object name="Icon"><UIAndroidAdIcon target="@Target"/><Object name="Target"/></Object>)");
    EXPECT_FALSE(Find("Target").IsActiveSelf());
    // The order matters: the first fetch switches the icon off, and the second has to bring it
    // back, so it must go on listening while inactive. The mode is set before the event that makes
    // the icon read it.
    for (const bool isUnderReview : {false, true}) {
        KVT::SDKManager::Manager::reviewMode = isUnderReview;
        KVT::SDKManager::RemoteConfig::onRemoteConfigFetched.Raise();
        EXPECT_EQ(Find("Icon").IsActiveSelf(), isUnderReview);
    }
}

}  // namespace
}  // namespace sw::Game
