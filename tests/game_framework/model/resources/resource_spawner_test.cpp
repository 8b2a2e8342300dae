/*
 * Builds a small world of wood and stone spawners from markup and checks where their pickups
 * appear, when they can be collected and how they reach the player's inventory. A test looks up a
 * spawner by the name of its scene object, fills it with ProduceAll and reads it back slot by
 * slot. Waiting goes through Frames and Seconds, so a delay is checked by stopping just short of
 * it and then stepping past it. The two tests that need further objects append them to the shared
 * markup and repeat the fixture's start-up steps themselves.
 */
#include "game_framework/model/resources/resource_spawner.h"

#include "engine/physics/rigid_body.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/purchasables/upgrade.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

/// Spawners of wood and stone at their own places, each with another way of placing what it grows, and a player far
/// away with a pack that holds everything.
constexpr std::string_view yard = R"(
    <Assets><Mesh name="log"><shapes><Box size="0.4 0.2 0.2"/></shapes></Mesh><Material name="bark"/></Assets>
    <Object name="Templates" active="false">
      <Object name="LogModel"><MeshRenderer mesh="#log" material="#bark"/></Object>
      <Object name="Pickup"><PickupResource interactionPoint="@Pickup"/><EnterInteraction/>
        <SphereCollider isTrigger="true" radius="0.2"/><RigidBody isKinematic="true"/></Object>
    </Object>
    <Object name="Registries">
      <CurrencyDatabase><list><Currency type="money"/></list></CurrencyDatabase>
      <ResourceDatabase><list>
        <Resource type="wood" worldModels="@LogModel" backpackModel="@LogModel"/>
        <Resource type="stone" worldModels="@LogModel" backpackModel="@LogModel"/>
      </list></ResourceDatabase>
    </Object>
    <Object name="Pickups"><PickupManager templatePickupResource="@Pickup"/></Object>
    <Object name="Player" position="0 0 -40">
      <TestPlayer type="player" useResourceInventoryModule="true"/>
      <SphereCollider radius="0.3"/><RigidBody isKinematic="true"/>
    </Object>
    <Object name="Tree" position="0 0 0">
      <ResourceSpawner type="tree" resource="wood" maxProduction="3">
        <spawnInfo type="POINT"><spawnPoint point="@Spot"/></spawnInfo>
      </ResourceSpawner>
      <Object name="Spot" position="0 1 0"/>
    </Object>
    <Object name="Quarry" position="20 0 0">
      <ResourceSpawner type="quarry" resource="stone" maxProduction="9">
        <spawnInfo type="SPOTS"><spawnSpots spots="@S0, @S1, @S2, @S3"/></spawnInfo>
      </ResourceSpawner>
      <Object name="S0" position="1 0 0"/><Object name="S1" position="2 0 0" rotation="0 90 0"/>
      <Object name="S2" position="3 0 0"/><Object name="S3" position="4 0 0" rotation="0 45 0"/>
    </Object>
    <Object name="Floor" position="40 -3 0" layer="20"><BoxCollider size="10 0.2 10"/></Object>
    <Object name="Pit" position="60 -7 0" layer="20"><BoxCollider size="10 0.2 10"/></Object>
    <Object name="Bush" position="40 0 0">
      <ResourceSpawner type="bush" resource="wood" maxProduction="1">
        <spawnInfo type="RAYCASTED_CIRCLE"><spawnCircle radius="0" rayHeight="5" layer="20"/></spawnInfo>
      </ResourceSpawner>
    </Object>
    <Object name="DeepBush" position="60 0 0">
      <ResourceSpawner type="deepBush" resource="wood" maxProduction="1">
        <spawnInfo type="RAYCASTED_CIRCLE"><spawnCircle radius="0" rayHeight="5" layer="20"/></spawnInfo>
      </ResourceSpawner>
    </Object>)";

class ResourceSpawnerTest : public testing::Test {
protected:
    // The model is started before the markup is loaded, and frames run before the errors are
    // taken, so that "no template set" messages from start-up are not left over for the test body.
    ResourceSpawnerTest() {
        StartModel();
        LoadScene(yard);
        Frames();
        TakeErrors("no template set");
    }

    static ResourceSpawner& Spawner(std::string_view name) { return Find<ResourceSpawner>(name); }
    static BasePlayerCharacter& Player() { return *BasePlayerCharacter::localPlayer; }
    // Reads the local player's inventory, so it needs a scene in which that player already exists.
    static double Held(std::string_view resource) {
        return Player().resourceInventory->GetAmount(ResourceReference(std::string(resource)));
    }
    /// The slot of each pickup that `spawner` makes from now on, in order.
    static std::shared_ptr<std::vector<int>> Journal(ResourceSpawner& spawner) {
        // The list is shared between the caller and the handler, so it stays valid whichever of
        // them lives longer. The spawner is captured by reference and must outlive its own
        // subscription.
        auto slots = std::make_shared<std::vector<int>>();
        spawner.onProduce.Subscribe([slots, &spawner](Ref<Pickup> pickup) {
            // The event does not carry a slot number, so the slot is found by comparing items.
            // This works only because the spawner puts the pickup into its slot before it raises
            // onProduce.
            for (int slot = 0; slot < spawner.GetMaxProduction(); ++slot) {
                if (spawner.GetItemSlot(slot) == pickup) slots->push_back(slot);
            }
        });
        return slots;
    }
};

TEST_F(ResourceSpawnerTest, FillsItsSlotsFromTheHighestDownAndSendsFromTheLowest) {
    ResourceSpawner& tree = Spawner("Tree");
    const auto slots = Journal(tree);
    tree.ProduceAll();
    EXPECT_EQ(*slots, (std::vector{2, 1, 0}));
    // Spot lies one unit above Tree, which stands at the origin, so the world position is (0, 1,
    // 0).
    EXPECT_THAT(tree.GetItemSlot(0)->Object().Position(), IsAt(0, 1, 0));
    EXPECT_TRUE(tree.GetItemSlot(0)->IsCollectible());

    // Kept so that the later checks can tell this very pickup from a new one in the same slot.
    const Ref<Pickup> last = tree.GetItemSlot(2);
    // Two of three pickups are sent, from slots 0 and 1, which leaves the one in slot 2.
    tree.SendResourcesToCharacter(&Player(), 2);
    EXPECT_EQ(tree.NumItems(), 1);
    EXPECT_EQ(tree.GetItemSlot(2), last);
    EXPECT_EQ(Held("wood"), 2);

    // A full pack takes nothing, and the pickup keeps its slot.
    Player().resourceInventory->SetTotalLimit(2);
    // Three are asked for while one is left, and the pack already holds its limit of two, so
    // neither the slot nor the amount may change.
    tree.SendResourcesToCharacter(&Player(), 3, Vec3(5, 0, 0));
    EXPECT_EQ(tree.GetItemSlot(2), last);
    EXPECT_EQ(Held("wood"), 2);
}

TEST_F(ResourceSpawnerTest, SpotsGiveOneSlotEachAndTheirOwnPoseAndLook) {
    ResourceSpawner& quarry = Spawner("Quarry");
    // The markup asks for nine, but the number of spots wins: S0 to S3 give four slots.
    EXPECT_EQ(quarry.GetMaxProduction(), 4);
    // The spots themselves are the models, so they are not shown as they stand.
    EXPECT_FALSE(Find("S3").IsActiveSelf());
    quarry.ProduceAll();
    const Ref<Pickup> third = quarry.GetItemSlot(3);
    // Quarry stands at x = 20 and S3 four units further, hence 24.
    EXPECT_THAT(third->Object().Position(), IsAt(24, 0, 0));
    // The dot product of two equal unit quaternions is 1. S3 is turned by 45 degrees, so an
    // unturned pickup would give only about 0.92 and fail.
    EXPECT_NEAR(glm::dot(third->Object().Rotation(), Find("S3").Rotation()), 1, 1e-5f);
    // An assertion that stops the test, because the next lines dereference the model.
    ASSERT_TRUE(third->model);
    EXPECT_EQ(third->model->name, "S3");
    // The spot was inactive before production, so the model made from it has to be switched on for
    // the pickup.
    EXPECT_TRUE(third->model->IsActiveSelf());

    // Slot 5 of four spots is the second spot's.
    const Ref<SceneObject> stray = SceneObject::Create("Stray");
    // The index wraps around the list: 5 modulo 4 is 1, which is S1 at x = 20 + 2.
    quarry.spawnInfo.spawnSpots.SetSpawnLocation(*stray, {}, 5);
    EXPECT_THAT(stray->Position(), IsAt(22, 0, 0));
}

TEST_F(ResourceSpawnerTest, ACircleDropsItsPickupOnTheFloorWithinReachOfItsRay) {
    Spawner("Bush").ProduceAll();
    // Floor is centred at y = -3 and 0.2 thick, so its top is at -2.9. The circle's radius of 0
    // leaves no sideways scatter.
    EXPECT_NEAR(Spawner("Bush").GetItemSlot(0)->Object().Position().y, -2.9f, 1e-4f);
    // A floor deeper than the ray's reach is not found.
    Spawner("DeepBush").ProduceAll();
    // The top of Pit is at -7 + 0.1 = -6.9, so any height above -6.5 shows that the pickup was not
    // put down there.
    EXPECT_GT(Spawner("DeepBush").GetItemSlot(0)->Object().Position().y, -6.5f);
}

TEST(ResourceSpawnerSphereTest, TheTopHalfOfASphereTakesEveryPickup) {
    StartModel();
    // The yard has no enclosing root element, which is why more objects can simply be appended to
    // it. Boulder has a layer of its own, 21, apart from the floors on 20.
    LoadScene(std::string(yard) + R"(
        <Object name="Boulder" position="0 0 80" layer="21"><SphereCollider radius="1"/></Object>
        <Object name="Moss" position="0 0 80">
          <ResourceSpawner type="moss" resource="wood" maxProduction="12">
            <spawnInfo type="RAYCASTED_SPHERE"><spawnSphere sphere="@Boulder" layer="21"/></spawnInfo>
          </ResourceSpawner>
        </Object>)");
    Frames();
    TakeErrors("no template set");
    auto& moss = Find<ResourceSpawner>("Moss");
    moss.ProduceAll();
    for (const Ref<Pickup>& pickup : moss.Items()) {
        // Taking away the centre of Boulder turns the position into an offset, whose length must
        // equal the sphere's radius of 1 and whose y must not fall below the equator.
        const Vec3 at = pickup->Object().Position() - Vec3(0, 0, 80);
        EXPECT_NEAR(glm::length(at), 1, 1e-3f);
        EXPECT_GE(at.y, -1e-4f);
    }
}

TEST_F(ResourceSpawnerTest, ReleasingWithPhysicsWaitsASecondAndOnlyOncePerFilling) {
    ResourceSpawner& tree = Spawner("Tree");
    // Set before the slots are filled, so that the pickups come out uncollectible. In the yard's
    // own setting they can be collected at once, as the first test shows.
    tree.harvestMode = BaseResourceSpawner::HarvestMode::REQUIRES_ACTION;
    tree.ProduceAll();
    const Ref<Pickup> first = tree.GetItemSlot(0);
    EXPECT_FALSE(first->IsCollectible());
    // The flag and the physics change at once, the template's kinematic body becoming a dynamic
    // one, but collecting has to wait: not yet at 0.9 s, allowed by 1.1 s.
    tree.MakeResourcesCollectible(true);
    EXPECT_TRUE(tree.hasMadeResourcesCollectible);
    EXPECT_FALSE(first->Object().GetComponent<RigidBody>()->isKinematic);
    Seconds(0.9);
    EXPECT_FALSE(first->IsCollectible());
    Seconds(0.2);
    EXPECT_TRUE(first->IsCollectible());

    // Emptied, the spawner may release again.
    tree.SendResourcesToCharacter(&Player(), 3);
    // Sending the last pickup is what clears the flag.
    EXPECT_FALSE(tree.HasItems());
    EXPECT_FALSE(tree.hasMadeResourcesCollectible);
}

TEST_F(ResourceSpawnerTest, TheNearestSpawnerOfAResourceIsFoundAmongThoseThatQualify) {
    Spawner("Bush").ProduceAll();
    const Vec3 nearTree{1, 0, 0};
    // The last argument asks for spawners that hold something. From x = 1, Tree is 1 away and Bush
    // 39, so Tree wins until that argument rules it out for being empty.
    EXPECT_EQ(BaseResourceSpawner::FindNearest(nearTree, ResourceReference("wood"), false),
              Ref<BaseResourceSpawner>(&Spawner("Tree")));
    EXPECT_EQ(BaseResourceSpawner::FindNearest(nearTree, ResourceReference("wood"), true),
              Ref<BaseResourceSpawner>(&Spawner("Bush")));
    EXPECT_EQ(BaseResourceSpawner::FindNearest(nearTree, ResourceReference("stone"), false),
              Ref<BaseResourceSpawner>(&Spawner("Quarry")));
    // Quarry is the only stone spawner and nothing was produced there, so the result is null
    // rather than an empty spawner.
    EXPECT_FALSE(BaseResourceSpawner::FindNearest(nearTree, ResourceReference("stone"), true));
}

TEST_F(ResourceSpawnerTest, UpgradesAddSlotsRoundedUpAndAreSavedUnderTheirKeys) {
    ResourceSpawner& tree = Spawner("Tree");
    tree.maxProduction = 5;
    tree.maxProductionUpgrade = Upgrade::CreateCalculatedUpgrade(CurrencyReference("money"), {}, {});
    // In this mode the affect is read from presetAffects by level, so level 0 gives 0 and level 1
    // gives 50 percent.
    tree.maxProductionUpgrade->affectMode = CalculationMode::PRESET_VALUES;
    tree.maxProductionUpgrade->presetAffects = {0, 50};
    EXPECT_EQ(tree.MaxProductionAdd(), 0);
    tree.maxProductionUpgrade->LevelUp(1);
    // Half of 5 is 2.5, which is rounded up to 3, and 5 + 3 makes the final 8.
    EXPECT_EQ(tree.MaxProductionAdd(), 3);
    EXPECT_EQ(tree.FinalMaxProduction(), 8);

    tree.speedUpgrade = Upgrade::CreateCalculatedUpgrade(CurrencyReference("money"), {}, {});
    const Json saved = tree.SerializeJSON();
    EXPECT_EQ(saved["maxProductionUpgrade"]["level"], 1);
    EXPECT_EQ(saved["speedUpgrade"]["level"], 0);

    Json changed = saved;
    // Both levels differ from the current ones, 1 to 0 and 0 to 2, so a value that was not read,
    // or was read under the other key, would show. A saved zero must overwrite too.
    changed["maxProductionUpgrade"]["level"] = 0;
    changed["speedUpgrade"]["level"] = 2;
    tree.DeserializeJSON(changed);
    EXPECT_EQ(tree.maxProductionUpgrade->SerializeJSON()["level"], 0);
    EXPECT_EQ(tree.speedUpgrade->SerializeJSON()["level"], 2);
}

TEST(ResourceSpawnerParenterTest, ANewPickupRidesOnThePointForASecondAndIsThenLetGo) {
    StartModel();
    LoadScene(std::string(yard) + R"(
        <Object name="Belt" position="0 0 10">
          <ResourceSpawner type="belt" resource="wood" maxProduction="1">
            <spawnInfo type="POINT"><spawnPoint point="@Hook"/></spawnInfo>
          </ResourceSpawner>
          <ResourceSpawnerParenter point="@Hook" deparentTiming="DEPARENT_AT_FIXED_TIME"/>
          <Object name="Hook" position="0 2 0"/>
        </Object>)");
    Frames();
    TakeErrors("no template set");
    auto& belt = Find<ResourceSpawner>("Belt");
    int released = 0;
    // Subscribed before anything is produced, so no release can be overlooked.
    Find<ResourceSpawnerParenter>("Belt").deparentFinishedEvent.Subscribe(
        [&](Ref<BaseResourceSpawner>, Ref<Pickup>) { ++released; });
    belt.ProduceAll();
    const Ref<Pickup> log = belt.GetItemSlot(0);
    EXPECT_EQ(log->Object().Parent(), Ref(&Find("Hook")));
    EXPECT_FALSE(log->IsCollectible());

    // The pickup is a child of Hook and moves along with it. When let go after a second it keeps
    // its world position, here (3, 2, 10), instead of returning to where it was made.
    Find("Hook").SetPosition({3, 2, 10});
    Seconds(0.9);
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(log->IsCollectible());
    Seconds(0.2);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(log->Object().Parent());
    EXPECT_THAT(log->Object().Position(), IsAt(3, 2, 10));
    EXPECT_TRUE(log->IsCollectible());
}

}  // namespace
}  // namespace sw::KVT
