/*
 * Checks the timing and slot bookkeeping that spawners share, using a minimal controller that
 * grows empty components, and then the enemy spawner built for real characters. Production is
 * driven by letting game time pass; handlers on the controller's events record what happened and
 * when. With the default settings nothing grows during a quiet time of ten seconds, and a harvest
 * starts that time anew. Types used in markup have to be registered before the scene that names
 * them is loaded.
 */
#include "game_framework/model/resources/spawn_controller.h"

#include "game_framework/core/animation/generic_animation.h"
#include "game_framework/model/resources/enemy_spawner.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

// Carries no data; it only gives the controller a component type to hold in its slots.
class Fruit : public Component {
public:
    static void Describe(TypeBuilder<Fruit>& type) { type.Base<Component>(); }
};

/// Grows fruit into its highest free slot.
class Tree : public BaseSpawnController<Fruit> {
public:
    static void Describe(TypeBuilder<Tree>& type) { type.Base<BaseSpawnController<Fruit>>(); }

    Ref<Fruit> Produce() override {
        GetMaxProduction();
        const int slot = LastFreeItemSlot();
        // A negative slot means that none is free. The caller then gets null and no event is
        // raised.
        if (slot < 0) return nullptr;
        const Ref<Fruit> fruit = SceneObject::Create("Fruit")->AddComponent<Fruit>();
        // The slot is filled before the event is raised, so that handlers already find the fruit
        // counted and in its place.
        SetItemSlot(slot, fruit);
        onProduce.Raise(fruit);
        return fruit;
    }
    // Returns a plain field so that a test can change the speed at will.
    float SpeedMultiplier() const override { return speed; }

    float speed = 1;

protected:
    // The tree grows nothing until production is switched on, which happens when the component
    // starts.
    void OnStarted() override { isProductionEnabled = true; }
};

class SpawnControllerTest : public testing::Test {
protected:
    SpawnControllerTest() {
        StartModel();
        TypeRegistry::Global().Add<Fruit, BaseSpawnController<Fruit>, Tree>();
        LoadScene(R"(<Object name="Tree"><Tree/></Object>)");
    }

    static Tree& TheTree() { return Find<Tree>("Tree"); }
    // Frees a slot by reporting its item as destroyed, the same call the controller gets for a
    // real loss. The slot must be filled.
    static void Harvest(int slot) { TheTree().OnItemDestroyed(TheTree().GetItemSlot(slot)); }
};

TEST_F(SpawnControllerTest, FixedTimeFillsASlotASecondAfterTheQuietTime) {
    std::vector<double> produced;
    TheTree().onProduce.Subscribe([&](Ref<Fruit>) { produced.push_back(Clock::GameTime()); });
    Seconds(9.9);
    EXPECT_TRUE(produced.empty());
    // This reaches 15.1 s. Growth begins at about 10 s and adds one fruit a second, so all five
    // slots are full by then.
    Seconds(5.2);
    // Stops the test on a wrong count, since the next line indexes the list.
    ASSERT_EQ(produced.size(), 5u);
    EXPECT_NEAR(produced[1] - produced[0], 1, 0.05);
    EXPECT_TRUE(TheTree().IsFullyProduced());
    // From the highest slot down.
    EXPECT_EQ(TheTree().FirstFreeItemSlot(), -1);

    const double harvested = Clock::GameTime();
    Harvest(2);
    EXPECT_EQ(TheTree().FirstFreeItemSlot(), 2);
    Seconds(9.9);
    EXPECT_EQ(produced.size(), 5u);
    // The harvest restarted the quiet time, and the new fruit comes between 9.9 and 10.4 s after
    // it, so the one-second step applies between fruits and not before the first.
    Seconds(0.5);
    ASSERT_EQ(produced.size(), 6u);
    EXPECT_GT(produced.back() - harvested, 10);
}

TEST_F(SpawnControllerTest, AFullHarvestUnlocksAndInstantRefillsAtOnce) {
    Tree& tree = TheTree();
    tree.timing = TimedSpawnerOptions::TimingType::INSTANT;
    tree.requireFullHarvestToProduce = true;
    int completed = 0;
    int harvestsDone = 0;
    int harvested = 0;
    tree.onProductionComplete.Subscribe([&] { ++completed; });
    tree.onHarvest.Subscribe([&] { ++harvested; });
    tree.onHarvestComplete.Subscribe([&] { ++harvestsDone; });
    Seconds(10.1);
    EXPECT_EQ(tree.NumItems(), 5);
    EXPECT_EQ(completed, 1);

    // Four of five are harvested and more than the quiet time passes, yet nothing grows: the lock
    // holds until the last slot is empty.
    for (int slot = 0; slot < 4; ++slot) Harvest(slot);
    Seconds(11);
    EXPECT_EQ(tree.NumItems(), 1);
    EXPECT_TRUE(tree.isProductionHarvestLocked);
    EXPECT_EQ(harvestsDone, 0);
    Harvest(4);
    EXPECT_EQ(harvestsDone, 1);
    // onHarvest is raised for each fruit, onHarvestComplete just once for the whole crop.
    EXPECT_EQ(harvested, 5);
    Seconds(10.1);
    EXPECT_EQ(tree.NumItems(), 5);

    // On a full tree this adds no fruit but still raises onProductionComplete, which makes the
    // third time after the two refills.
    tree.ProduceAll();
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(tree.NumItems(), 5);
    // Nothing of a harvest for a stranger.
    tree.OnItemDestroyed(SceneObject::Create("Stray")->AddComponent<Fruit>());
    EXPECT_EQ(tree.NumItems(), 5);
}

TEST_F(SpawnControllerTest, AFasterSpawnerPlaysItsAnimationFaster) {
    Tree& tree = TheTree();
    tree.productionAnimationSpeed = 2;
    tree.speed = 0.5f;
    // The multiplier scales durations, so 0.5 means twice as fast. Times are multiplied by it, 5
    // to 2.5 and 10 to 5, while the animation speed is divided by it, 2 / 0.5 = 4.
    EXPECT_FLOAT_EQ(tree.FinalProductionAnimationSpeed(), 4);
    EXPECT_FLOAT_EQ(tree.FinalTimeToMaxProduction(), 2.5f);
    EXPECT_FLOAT_EQ(tree.FinalTimeToProductionAfterHarvest(), 5);
}

TEST_F(SpawnControllerTest, TheBaseProducesNothingAndSaysSo) {
    BaseSpawnController<Fruit>& base = TheTree();
    // The qualified name bypasses virtual dispatch; a plain call would run the override in Tree.
    base.BaseSpawnController<Fruit>::Produce();
    EXPECT_EQ(TakeErrors("Default Produce() was called!"), 1);
}

// One fruit at each growth's hit, and the next growth a pause after the last one ended.
TEST(SpawnFromAnimationTest, EachGrowthGivesOneItemAtItsHitAndThenRests) {
    StartModel();
    TypeRegistry::Global().Add<Fruit, BaseSpawnController<Fruit>, Tree>();
    // The clip's events set the pace: the hit at 0.1 s gives the fruit and the finish at 0.3 s
    // starts the pause. The time after harvest is 0, so the first growth starts without the quiet
    // time.
    LoadScene(R"(
        <Object name="Tree"><Tree timing="FROM_ANIMATION" productionAnimation="@Growth" productionAnimationType="grow"
                                  timeToProductionAfterHarvest="0" timeBetweenProductionAnimations="1"/>
          <Object name="Growth">
            <GenericAnimation animator="@"><preset><AnimationPreset><animations>
              <item type="grow" sequenceName="Grow" clipLength="0.3"/>
            </animations></AnimationPreset></preset></GenericAnimation>
            <Animator><controller><state name="Idle"/>
              <state name="Grow"><event at="0.1" call="OnAnimationHit"/><event at="0.3" call="OnAnimationFinished"/></state>
            </controller></Animator>
          </Object>
        </Object>)");
    auto& tree = Find<Tree>("Tree");
    std::vector<double> produced;
    tree.onProduce.Subscribe([&](Ref<Fruit>) { produced.push_back(Clock::GameTime()); });
    // Stops before the hit, when the animation is running but has given nothing yet.
    Seconds(0.05);
    EXPECT_TRUE(tree.isPlayingProduceAnimation);
    EXPECT_TRUE(produced.empty());
    Seconds(0.1);
    ASSERT_EQ(produced.size(), 1u);
    // The growth ends at 0.3 s and the next begins a second later, so its hit comes at about 1.4 s.
    Seconds(1.1);
    EXPECT_EQ(produced.size(), 1u);
    Seconds(0.3);
    ASSERT_EQ(produced.size(), 2u);
    // From hit to hit there are 0.2 s of remaining clip, 1 s of pause and 0.1 s up to the next
    // hit.
    EXPECT_NEAR(produced[1] - produced[0], 1.3, 0.1);
}

// Adds nothing to its base; it exists so that the markup has an enemy type to name.
class Grunt : public BaseEnemyCharacter {};

TEST(EnemySpawnerTest, FillsItsSlotsFromTheFirstAndFreesOneAtADeath) {
    StartModel();
    TypeRegistry::Global().Add<Grunt>();
    LoadModelScene(R"(
        <Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>
        <Object name="Templates" active="false">
          <Object name="Grunt">
            <Grunt type="grunt" useCharacterAnimation="true"/><NavigationAgent/>
            <Object name="Body">
              <Animator><controller><float name="Speed"/><state name="Movement"/><state name="Fall"/></controller></Animator>
              <CharacterAnimation><preset><AnimationPreset><animations>
                <item type="Death" sequenceName="Fall" clipLength="1"/>
              </animations></AnimationPreset></preset></CharacterAnimation>
            </Object>
          </Object>
        </Object>
        <Object name="Nest" position="4 0 4"><EnemySpawner maxProduction="3" timing="INSTANT" enemies="@Grunt"/></Object>
        <Object name="Far" position="40 0 0"><EnemySpawner/></Object>)");
    auto& nest = Find<EnemySpawner>("Nest");
    std::vector<int> order;
    // Notes how many enemies were there before the new one, which relies on the new one being
    // counted before the event is raised.
    nest.onProduce.Subscribe([&](Ref<BaseEnemyCharacter>) { order.push_back(nest.NumItems() - 1); });
    Seconds(10.2);
    EXPECT_EQ(order, (std::vector{0, 1, 2}));
    EXPECT_THAT(nest.GetItemSlot(0)->Object().Position(), IsAt(4, 0, 4));
    // Nest is about 1.4 away from this point and Far about 37.
    EXPECT_EQ(EnemySpawner::FindNearest({3, 0, 3}), Ref(&nest));

    // Enough damage to kill. No time passes before the next check, so the slot is freed at the
    // death itself and not after the one-second Death clip.
    nest.GetItemSlot(1)->health->TakeDamage(1000);
    EXPECT_EQ(nest.FirstFreeItemSlot(), 1);
}

}  // namespace
}  // namespace sw::KVT
