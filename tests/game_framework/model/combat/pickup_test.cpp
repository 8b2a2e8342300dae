/*
 * Spawns pickups from templates and checks that they are collected, expire or stay as their mode
 * and the player's room allow. Collection can come from contact, from sending the pickup to a
 * character or from an expiry that gives it to the player. Collecting and disappearing are
 * separate steps: a pickup counts as collected first and its object goes away later. The tests
 * hold references that turn empty once the object is destroyed, and use them to tell when a pickup
 * is gone.
 */
#include "game_framework/model/combat/pickup.h"

#include "engine/physics/rigid_body.h"
#include "game_framework/model/economy/currency_inventory.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/stats/item.h"
#include "game_framework/model/stats/item_inventory.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

// Builds one template object whose pickup refers to the interaction on the same object, which is
// why the name is used twice. Doubled use of {0} keeps the reference and the object name in step.
std::string Template(std::string_view name, std::string_view kind) {
    return Format(
        R"(<Object name="{0}"><{1} interactionPoint="@{0}"/><EnterInteraction/><SphereCollider isTrigger="true"/>
                     <RigidBody isKinematic="true"/></Object>)",
        name, kind);
}

class PickupTest : public testing::Test {
protected:
    PickupTest() {
        StartModel();
        // The text ends inside the opened Templates object, which is closed after the four
        // templates have been appended. That parent is inactive, so the templates themselves take
        // no part in the scene. The player starts 30 away, clear of the places where pickups are
        // spawned.
        LoadScene(std::string(R"(
            <Object name="Registries">
              <CurrencyDatabase><list><Currency type="money"/></list></CurrencyDatabase>
              <ResourceDatabase><list><Resource type="wood"/></list></ResourceDatabase>
              <ItemDatabase><list><Item type="gem" name="Blue Gem" value="3"/></list></ItemDatabase>
            </Object>
            <Object name="Player" position="30 0 0">
              <TestPlayer type="player" useCurrencyInventoryModule="true" useResourceInventoryModule="true"
                          useItemInventoryModule="true"/>
              <SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
            </Object>
            <Object name="Log"/>
            <Object name="Pickups"><PickupManager templatePickupGeneric="@Generic" templatePickupCurrency="@Coin"
                                                  templatePickupResource="@Wood" templatePickupItem="@Gem"/></Object>
            <Object name="Templates" active="false">)") +
                  Template("Generic", "PickupGeneric") + Template("Coin", "PickupCurrency") +
                  Template("Wood", "PickupResource") + Template("Gem", "PickupItem") + "</Object>");
        Frames(3);
        TakeErrors("backpack");
    }

    static BasePlayerCharacter& Player() { return *BasePlayerCharacter::localPlayer; }
    static double Money() { return Player().currencies->GetAmount(CurrencyReference("money")); }
    static double Wood() { return Player().resourceInventory->GetAmount(ResourceReference("wood")); }
};

TEST_F(PickupTest, AnUntouchedPickupExpiresIntoThePlayersHands) {
    const Ref<PickupCurrency> coin = PickupManager::SpawnCurrencyPickup({5, 0, 0}, CurrencyReference("money"), 25, 5,
                                                                        Pickup::ExpiryMode::GIVE_TO_PLAYER);
    int expired = 0;
    coin->onExpired.Subscribe([&] { ++expired; });
    // Stops just short of the lifetime of 5 seconds, so an expiry that comes too early would be
    // seen.
    Seconds(4.9);
    EXPECT_EQ(expired, 0);
    // The reference turns empty when the object is destroyed, which happens after the pickup has
    // reached the player.
    EXPECT_TRUE(RunUntil([&] { return !coin; }, 5));
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(Money(), 25);

    // Collected first, the expiry does nothing.
    const Ref<PickupCurrency> second =
        PickupManager::SpawnCurrencyPickup({5, 0, 0}, CurrencyReference("money"), 5, 1, Pickup::ExpiryMode::DESTROY);
    int secondExpired = 0;
    second->onExpired.Subscribe([&] { ++secondExpired; });
    // Sent before its lifetime of one second is over. Had the expiry still run, it would have
    // destroyed the pickup and the money would have stayed at 25.
    second->SendToCharacter(&Player());
    Seconds(2);
    EXPECT_EQ(secondExpired, 0);
    EXPECT_EQ(Money(), 30);
}

TEST_F(PickupTest, AnExpiryDestroysOrLeavesThePickupAsAsked) {
    const Ref<Pickup> gone = PickupManager::SpawnGenericPickup({5, 0, 0}, {}, {}, 1, Pickup::ExpiryMode::DESTROY);
    const Ref<Pickup> kept = PickupManager::SpawnGenericPickup({8, 0, 0}, {}, {}, 1, Pickup::ExpiryMode::DO_NOTHING);
    // Spawned without a lifetime, so it has to outlast the others without an event.
    const Ref<Pickup> lasting = PickupManager::SpawnGenericPickup({11, 0, 0}, {});
    std::string expired;
    gone->onExpired.Subscribe([&] { expired += "gone "; });
    kept->onExpired.Subscribe([&] { expired += "kept "; });
    lasting->onExpired.Subscribe([&] { expired += "lasting "; });
    Seconds(0.9);
    EXPECT_TRUE(gone);
    Seconds(0.2);
    EXPECT_FALSE(gone);
    ASSERT_TRUE(kept);
    // With DO_NOTHING the event is raised, but the pickup stays in the world and can still be
    // collected.
    EXPECT_FALSE(kept->IsCollected());
    EXPECT_EQ(expired, "gone kept ");
    Seconds(5);
    EXPECT_TRUE(lasting);
    // Five more seconds add nothing, so a pickup left in place does not expire again.
    EXPECT_EQ(expired, "gone kept ");
    EXPECT_EQ(Money(), 0);
}

TEST_F(PickupTest, AResourcePickupGivesWhatFitsAndKeepsTheRest) {
    // Room for 4 of the 10 pieces, so the pickup must survive with 6.
    Player().resourceInventory->SetTotalLimit(4);
    const Ref<Pickup> pile =
        PickupManager::SpawnResourcePickup(SceneObject::Create("Logs"), {5, 0, 0}, ResourceReference("wood"), 10);
    Frames();
    pile->SendToCharacter(&Player());
    Seconds(3);
    EXPECT_EQ(Wood(), 4);
    ASSERT_TRUE(pile);
    EXPECT_FALSE(pile->IsCollected());
    EXPECT_EQ(pile->Object().GetComponent<PickupResource>()->amount, 6);

    // 0 lifts the limit, so the remaining 6 fit and the total becomes 10.
    Player().resourceInventory->SetTotalLimit(0);
    pile->TryToCollect(&Player());
    // Collected at once, although the object is gone only after the seconds that follow.
    EXPECT_TRUE(pile->IsCollected());
    Seconds(3);
    EXPECT_EQ(Wood(), 10);
    EXPECT_FALSE(pile);
}

TEST_F(PickupTest, AnItemStaysOnTheGroundUntilThereIsRoomForIt) {
    auto gem = ItemDatabase::CreateInstance("gem");
    // Differs from the 3 in the database, so the check at the end can tell this very instance from
    // a newly created one.
    gem->value = 7;
    // For slots 0 means no room, whereas for the total limit of the resources it means no limit.
    Player().itemInventory->maxSlots = 0;
    const Ref<Pickup> pickup = PickupManager::SpawnItemPickup({0, 0, 0}, gem);
    Find("Player").SetPosition({});
    Seconds(1);
    ASSERT_TRUE(pickup);
    EXPECT_FALSE(pickup->IsCollected());
    EXPECT_TRUE(pickup->IsCollectible());

    Player().itemInventory->maxSlots = 4;
    // The player walks away and back, so the new attempt comes from a fresh enter. The short wait
    // between the moves lets the physics see the exit.
    Find("Player").SetPosition({30, 0, 0});
    Seconds(0.1);
    Find("Player").SetPosition({});
    Seconds(0.1);
    EXPECT_TRUE(pickup->IsCollected());
    ASSERT_NE(Player().itemInventory->GetItem(0), nullptr);
    EXPECT_EQ(Player().itemInventory->GetItem(0)->value, 7);
    // It flies to the player and goes.
    EXPECT_TRUE(RunUntil([&] { return !pickup; }, 3));
}

TEST_F(PickupTest, AGenericPickupSentAtOnceFliesToItsTargetAndReportsArrival) {
    int collected = 0;
    int arrived = 0;
    const Ref<Pickup> pickup = PickupManager::SpawnGenericPickup(
        SceneObject::Create("Hat"), {5, 0, 0}, [&](Ref<BaseCharacter>) { ++collected; }, "Hat");
    // Before its start step.
    pickup->SendToCharacter(&Player(), &Find("Log"), [&] { ++arrived; });
    // The pickup is already on its way, so this second attempt must not run the callback again.
    pickup->TryToCollect(&Player());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(pickup->Object().GetComponent<PickupGeneric>()->data["value"], "Hat");
    Seconds(1);
    // The flight to the given target takes between one and two seconds, and arrival is reported
    // only at its end, well after the collection itself.
    EXPECT_EQ(arrived, 0);
    Seconds(1);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(pickup);
}

TEST_F(PickupTest, PhysicsIsAddedOnceAndLiftsASphereOffTheGround) {
    const Ref<Pickup> bare = PickupManager::SpawnGenericPickup({0, 0, 0}, {});
    // A pickup without a model has no mesh to build a collider from, so it returns null and
    // reports an error.
    EXPECT_EQ(bare->AddPhysics(), nullptr);
    EXPECT_EQ(TakeErrors("Can't add mesh collider physics to the pickup since there is no model set"), 1);

    EXPECT_NE(bare->AddPhysicsSphere(0.5f, 0, 0), nullptr);
    // No frame has run, so the lift by the radius is made by the call itself: a sphere of 0.5 then
    // rests on the ground at height 0.
    EXPECT_NEAR(bare->Object().Position().y, 0.5f, 1e-5f);
    EXPECT_FALSE(bare->Object().GetComponent<RigidBody>()->isKinematic);
    // A body is already there, so both ways of adding physics return null and leave it as it is.
    EXPECT_EQ(bare->AddPhysicsSphere(0.5f), nullptr);
    EXPECT_EQ(bare->AddPhysics(), nullptr);

    const Ref<Pickup> thrown = PickupManager::SpawnGenericPickup(SceneObject::Create("Box"), {0, 0, 0}, {});
    const Ref<RigidBody> body = thrown->AddPhysics(1, 0);
    ASSERT_NE(body, nullptr);
    // Checked before any physics step, so this is the upward speed that the call itself gave to
    // the body.
    EXPECT_GE(body->velocity.y, 4.5f);
}

}  // namespace
}  // namespace sw::KVT
