/*
 * Walks a player onto a deposit, a collection and a conversion point and checks how currency moves
 * between them over simulated time. The currency is put into the player's inventory or into the
 * chest, and the player is then placed on the point, whose interaction drives the transfer.
 * Amounts, events and the open or closed state of the point are compared afterwards. Since
 * transfers take frames or seconds, each check depends on the time run before it.
 */
#include "game_framework/model/combat/interaction_points.h"

#include "engine/physics/rigid_body.h"
#include "support/game_framework/model/fighters.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

/// Converts money into gems, ten for one.
class GemShop : public BaseConversionPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory,
                                           CurrencyDisplay> {
public:
    static void Describe(TypeBuilder<GemShop>& type) { type.Base<BaseConversionPoint>(); }

    void OnConvert(Ref<BaseCharacter> character, const CurrencyReference&, int numPurchases) override {
        character->currencies->AddAmount(CurrencyReference("gems"), numPurchases);
    }
};

// The three points stand 5 units apart and the player starts 20 away, so the player is on none of
// them at first and on one at a time later. The currency database lists both currencies that the
// points and the shop refer to.
constexpr std::string_view sceneText = R"(
    <Object name="Registries">
      <CurrencyDatabase><list><Currency type="money"/><Currency type="gems" symbol="G"/></list></CurrencyDatabase>
    </Object>
    <Object name="Player" position="20 0 0">
      <TestPlayer type="player" useCurrencyInventoryModule="true"/>
      <SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
    </Object>
    <Object name="Till" position="0 0 0">
      <EnterInteraction/><SphereCollider isTrigger="true"/><RigidBody isKinematic="true"/>
      <CurrencyDepositPoint type="till" interactionPoint="@Till" reference="money" amountRequired="100"/>
    </Object>
    <Object name="Chest" position="5 0 0">
      <EnterInteraction/><SphereCollider isTrigger="true"/><RigidBody isKinematic="true"/>
      <CurrencyCollectionPoint type="chest" interactionPoint="@Chest" reference="money"/>
    </Object>
    <Object name="Shop" position="10 0 0">
      <EnterInteraction/><SphereCollider isTrigger="true"/><RigidBody isKinematic="true"/>
      <GemShop type="shop" interactionPoint="@Shop"><input><ConversionRatio reference="money" amountRequired="10"/></input></GemShop>
    </Object>)";

/// With the test's own point, registered once a process, and effects that keep the texts floated.
std::string scene() {
    // Runs while the scene text is being built, so the type is registered before LoadScene reads
    // the GemShop element.
    static const bool registered = [] {
        TypeRegistry::Global()
            .Add<BaseConversionPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory,
                                     CurrencyDisplay>,
                 GemShop>();
        return true;
    }();
    (void)registered;
    return std::string(sceneText) + EffectsManager();
}

class InteractionPointsTest : public testing::Test {
protected:
    InteractionPointsTest() {
        StartModel();
        LoadScene(scene());
        // A point holds back an enter during its first frames, so these are run before any test
        // moves the player.
        Frames(3);
    }

    static double Held(std::string_view currency) {
        return BasePlayerCharacter::localPlayer->currencies->GetAmount(CurrencyReference(std::string(currency)));
    }
    static void Give(double amount) {
        BasePlayerCharacter::localPlayer->currencies->AddAmount(CurrencyReference("money"), amount);
    }
    // Places the player right on the point. The two frames let the physics notice the contact, and
    // payment may already begin within them.
    static void GoTo(std::string_view place) {
        Find("Player").SetPosition(Find(place).Position());
        Frames(2);
    }
    static CurrencyDepositPoint& Till() { return Find<CurrencyDepositPoint>("Till"); }
};

TEST_F(InteractionPointsTest, ADepositIsPaidInTenthsAtMostOneAFrameAndThenCloses) {
    Give(1000);
    std::vector<double> paid;
    int completed = 0;
    // Keeps one entry for each instalment, so the length of the list is the number of payments
    // made so far.
    Till().onPurchaseProgress.Subscribe([&] { paid.push_back(Held("money")); });
    Till().onPurchaseComplete.Subscribe([&] { ++completed; });
    GoTo("Till");
    Seconds(0.35);
    // More than 0.1 s between instalments: three in 0.35 s.
    EXPECT_EQ(paid.size(), 3u);
    Seconds(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Held("money"), 900);
    EXPECT_TRUE(Till().IsPurchased());
    // Paying in full closes the point, which also ends the interaction although the player has not
    // moved.
    EXPECT_FALSE(Find<EnterInteraction>("Till").GetInteractible());
    EXPECT_TRUE(Find<EnterInteraction>("Till").InteractingObjects().empty());
}

TEST_F(InteractionPointsTest, TheLastInstalmentIsWhatRemainsAndAPoorPlayerPaysWhatHeHas) {
    Till().SetPrice(95);
    Give(88);
    GoTo("Till");
    Seconds(2);
    // 10 eight times, then what is left of the player's 88.
    EXPECT_EQ(Held("money"), 0);
    // 88 of the 95 are paid, so 7 remain and the point stays open for the player still standing
    // there.
    EXPECT_EQ(Till().RequiredMoney(), 7);
    Give(20);
    Seconds(1);
    // The last payment is cut to the 7 missing, which leaves 20 - 7 = 13.
    EXPECT_EQ(Held("money"), 13);
    EXPECT_TRUE(Till().IsPurchased());
}

TEST_F(InteractionPointsTest, WithoutAPaymentFrequencyTheWholePriceIsPaidAtOnceOrAllThePlayerHas) {
    // Zero switches off the splitting into instalments; it does not stop the payment.
    Till().paymentFrequency = 0;
    Give(60);
    GoTo("Till");
    // Whatever the player holds, however little, in one instalment a frame.
    EXPECT_EQ(Held("money"), 0);
    EXPECT_EQ(Till().RequiredMoney(), 40);
    Give(100);
    Frames(2);
    // Only the missing 40 of the new 100 are taken.
    EXPECT_EQ(Held("money"), 60);
    EXPECT_TRUE(Till().IsPurchased());
}

// Does not use the fixture, because each Launch has to start the model and load the scene itself.
TEST(InteractionPointsRestartTest, AHalfPaidDepositKeepsItsProgressAcrossARestart) {
    const auto start = [] {
        StartModel();
        LoadScene(scene());
        Frames(3);
    };
    Launch([&] {
        start();
        BasePlayerCharacter::localPlayer->currencies->AddAmount(CurrencyReference("money"), 30);
        Find("Player").SetPosition({});
        Seconds(1);
        EXPECT_EQ(Find<CurrencyDepositPoint>("Till").RequiredMoney(), 70);
    });
    Launch([&] {
        start();
        // Nothing is given to the player in this run, so the 70 can only come from the progress
        // kept by the first one.
        EXPECT_EQ(Find<CurrencyDepositPoint>("Till").RequiredMoney(), 70);
    });
}

TEST_F(InteractionPointsTest, ACollectionPointEmptiesIntoThePlayerAndHidesOnceEmpty) {
    auto& chest = Find<CurrencyCollectionPoint>("Chest");
    // An empty chest is closed from the start and opens when an amount is added.
    EXPECT_FALSE(Find<EnterInteraction>("Chest").GetInteractible());
    std::vector<double> collected;
    chest.onCollect.Subscribe([&](Ref<BaseCharacter>, double amount) { collected.push_back(amount); });
    chest.AddAmount(25);
    EXPECT_TRUE(Find<EnterInteraction>("Chest").GetInteractible());
    GoTo("Chest");
    // The stock is gone at once, but its coins are still on their way.
    ASSERT_FALSE(chest.HasResources());
    ASSERT_GT(chest.StoredDisplayAmount(), 0);
    EXPECT_TRUE(Find<EnterInteraction>("Chest").GetInteractible());
    Seconds(1);
    EXPECT_EQ(collected, std::vector<double>{25});
    EXPECT_EQ(Held("money"), 25);
    EXPECT_THAT(FloatedTexts(), testing::ElementsAre("$25@5,0.5,0"));
    EXPECT_FALSE(chest.HasResources());
    // Open until the last coin has flown.
    EXPECT_TRUE(RunUntil([] { return !Find<EnterInteraction>("Chest").GetInteractible(); }, 10));

    // A full module takes nothing, and nothing is reported.
    BasePlayerCharacter::localPlayer->currencies->SetTotalLimit(25);
    chest.AddAmount(10);
    Seconds(1);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_EQ(chest.StoredAmount(), 10);

    // Room again, and this time without a word.
    BasePlayerCharacter::localPlayer->currencies->SetTotalLimit(0);
    chest.showAmountFloatingText = false;
    Seconds(1);
    EXPECT_EQ(collected, (std::vector<double>{25, 10}));
    EXPECT_EQ(FloatedTexts().size(), 1u);
}

TEST_F(InteractionPointsTest, AConversionTakesEverythingAndKeepsTheRemainder) {
    auto& shop = Find<GemShop>("Shop");
    std::vector<int> purchases;
    shop.onPurchase.Subscribe([&](Ref<BaseCharacter>, int count) { purchases.push_back(count); });
    Give(25);
    GoTo("Shop");
    Seconds(1);
    EXPECT_EQ(purchases, std::vector{2});
    EXPECT_EQ(Held("gems"), 2);
    // 25 money makes two purchases of 10, and the remaining 5 are stored in the shop instead of
    // going back to the player.
    EXPECT_EQ(shop.GetStoredAmount(CurrencyReference("money")), 5);
    Give(5);
    Seconds(1);
    // The 5 stored and the 5 just given make up one more purchase.
    EXPECT_EQ(purchases, (std::vector{2, 1}));

    shop.canDepositPartialAmounts = false;
    Give(9);
    Seconds(1);
    // Without partial deposits, 9 is less than the 10 needed for a purchase, so the player keeps
    // it.
    EXPECT_EQ(Held("money"), 9);

    // A ratio of nothing takes the money and never converts.
    shop.canDepositPartialAmounts = true;
    // Guards the division by the required amount: the 9 are taken, but no purchase may be counted
    // from them.
    shop.input.front().amountRequired = 0;
    Seconds(1);
    EXPECT_EQ(Held("money"), 0);
    EXPECT_EQ(purchases.size(), 2u);
}

}  // namespace
}  // namespace sw::KVT
