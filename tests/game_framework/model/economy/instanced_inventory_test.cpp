/*
 * Tests an inventory that holds separate shared instances instead of plain counts: its limits, the
 * order in which items leave, transfers, drawing and the saving of its owner. Gem, GemDatabase and
 * GemInventory fill in the templates under test with as little as possible, and Jeweller carries
 * such an inventory next to a Till. The gems are not written to the record, so the Till is what
 * shows whether the owner was saved. The fixture registers these types first and then loads a
 * scene with two owners, which lets items pass from one to the other.
 */
#include "game_framework/model/economy/instanced_inventory.h"

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game_framework/model/world/procedural_mesh.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class Gem : public BaseVisualizedScriptableType {
public:
    static void Describe(TypeBuilder<Gem>& type) { type.Base<BaseVisualizedScriptableType>(); }
};

class GemDatabase : public BaseScriptableTypeDatabase<Gem> {
public:
    static void Describe(TypeBuilder<GemDatabase>& type) { type.Base<BaseScriptableDatabase<Gem>>(); }
};

class GemInventory : public BaseScriptableTypeInstancedInventoryEntityModule<Gem, GemDatabase> {
public:
    static void Describe(TypeBuilder<GemInventory>& type) {
        type.Base<BaseScriptableTypeInstancedInventoryEntityModule<Gem, GemDatabase>>();
    }

    // Every gem gets the same unit cube with one material, so the tests need no model asset; each
    // type is still drawn separately.
    VisualiserData::MeshData CreateMeshData(const Gem&) override {
        return {Geometry::ProceduralCubeMesh().BuildMesh({}, Vec3(1), {1, 1}).BuildMesh(),
                {std::make_shared<Material>()}};
    }
};

/// A module that saves only with its entity.
class Till : public EntityModule {
public:
    static void Describe(TypeBuilder<Till>& type) { type.Base<EntityModule>(); }

    std::string SaveKey() const override { return "till"; }
    Json SerializeJSON() const override { return Json{{"sales", sales}}; }
    // A record without sales reads as 0, so any load that reaches this module replaces the value a
    // test has put there.
    void DeserializeJSON(const Json& node) override { sales = node.value("sales", 0); }

    int sales = 0;
};

/// Holds gems in one inventory or the other.
class Jeweller : public BaseCharacter {
public:
    static void Describe(TypeBuilder<Jeweller>& type) { type.Base<BaseCharacter>(); }

    Ref<Till> till;
    Ref<GemInventory> gems;

protected:
    void OnCreated() override {
        // Both modules are in place before the base class runs its own creation step.
        till = InitializeModule<Till>({});
        gems = InitializeModule<GemInventory>({});
        BaseCharacter::OnCreated();
    }
};

class InstancedInventoryTest : public testing::Test {
protected:
    InstancedInventoryTest() {
        StartModel();
        TypeRegistry& registry = TypeRegistry::Global();
        // The scene below creates these types from their tag names, so they have to be registered
        // before it is loaded.
        registry.Add<Gem, BaseScriptableDatabase<Gem>, GemDatabase>();
        registry
            .Add<BaseScriptableTypeInstancedInventoryEntityModule<Gem, GemDatabase>, GemInventory, Till, Jeweller>();
        LoadModelScene(R"(
            <Object name="Gems"><GemDatabase><list><Gem type="ruby"/><Gem type="opal"/></list></GemDatabase></Object>
            <Object name="Shop" position="1 2 3"><Jeweller type="shop"/></Object>
            <Object name="Vault"><Jeweller type="vault"/></Object>)");
    }

    // The reference points into the entity's own module and holds only as long as that entity
    // lives.
    static GemInventory& Of(std::string_view name) { return *Find(name).GetComponent<Jeweller>()->gems; }
};

TEST_F(InstancedInventoryTest, LimitsCutWhatIsCreatedOrTakenIn) {
    GemInventory& shop = Of("Shop");
    // The total counts all types together: 4 rubies leave room for just 1 of the 3 opals. Passing
    // true ignores the limit, which brings the total to 4 + 1 + 3 = 8.
    shop.SetTotalLimit(5);
    EXPECT_EQ(shop.CreateAmount("ruby", 4).size(), 4u);
    EXPECT_EQ(shop.CreateAmount("opal", 3).size(), 1u);
    EXPECT_TRUE(shop.IsFull());
    EXPECT_EQ(shop.CreateAmount("opal", 3, true).size(), 3u);
    EXPECT_EQ(shop.TotalItems(), 8);

    GemInventory& vault = Of("Vault");
    vault.SetLimit("ruby", 2);
    vault.CreateAmount("ruby", 2);
    int added = 0;
    // Subscribed after the two rubies were made, so the counter would only move for the refused
    // one. A refusal returns null and raises no event, whereas an unknown type throws.
    vault.onItemAdded.Subscribe([&](const auto&) { ++added; });
    EXPECT_EQ(vault._Add(GemDatabase::CreateInstance("ruby")), nullptr);
    EXPECT_EQ(added, 0);
    EXPECT_THROW(vault.CreateAmount("pearl", 1), ArgumentError);
}

TEST_F(InstancedInventoryTest, TakingOutGoesNewestFirstAndOnlyForARealLimit) {
    GemInventory& shop = Of("Shop");
    const auto made = shop.CreateAmount("ruby", 5);
    std::vector<std::shared_ptr<Gem>> removed;
    shop.onItemRemoved.Subscribe([&](const auto& gem) { removed.push_back(gem); });

    // By default a new limit binds only later additions, so all five stay. Passing false also
    // removes the surplus, newest first: 5 - 3 = 2, made[4] and then made[3].
    shop.SetLimit("ruby", 3);
    EXPECT_EQ(shop.GetAmount("ruby"), 5);
    // A limit of 0 means none, so it takes nothing out.
    shop.SetLimit("ruby", 0, false);
    EXPECT_EQ(shop.GetAmount("ruby"), 5);
    shop.SetLimit("ruby", 3, false);
    EXPECT_EQ(removed, (std::vector{made[4], made[3]}));

    // Asking for more than is held takes what there is, here the last three.
    EXPECT_EQ(shop._Destroy("ruby", 10), (std::vector{made[2], made[1], made[0]}));
    EXPECT_EQ(shop.GetAmount("ruby"), 0);
    int changes = 0;
    // Taking out a type that is not held, or a negative number, must not announce a change.
    shop.onContentsChanged.Subscribe([&] { ++changes; });
    EXPECT_TRUE(shop._Destroy("opal", 1).empty());
    EXPECT_TRUE(shop._Destroy("ruby", -1).empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(InstancedInventoryTest, ATransferMovesWhatTheTargetHasRoomFor) {
    GemInventory& shop = Of("Shop");
    GemInventory& vault = Of("Vault");
    const auto made = shop.CreateAmount("opal", 5);
    vault.SetTotalLimit(2);
    // Without an amount the whole stock is offered, but the vault has room for two. The two newest
    // move as the same instances, and the other three stay in the shop.
    const auto moved = shop.Transfer(vault, "opal");
    EXPECT_EQ(moved, (std::vector{made[4], made[3]}));
    EXPECT_EQ(vault.GetAmount("opal"), 2);
    EXPECT_EQ(shop.GetAmount("opal"), 3);
}

TEST_F(InstancedInventoryTest, InstancesAreDrawnWhereTheyWereMadeAndNeverSaved) {
    GemInventory& shop = Of("Shop");
    shop.CreateAmount("ruby", 3, Ref(&Find("Shop")));
    shop.CreateAmount("opal", 1);
    Frames();
    // One draw for each type: the three rubies share the first, with a matrix apiece.
    ASSERT_EQ(Graphics::PendingDraws().size(), 2u);
    const auto matrices = Graphics::MatricesOf(Graphics::PendingDraws()[0]);
    ASSERT_EQ(matrices.size(), 3u);
    // The fourth column of a matrix is its translation, here the position of the Shop object that
    // was passed as the origin.
    EXPECT_THAT(Vec3(matrices[0][3]), IsAt(1, 2, 3));

    EXPECT_EQ(shop.SerializeJSON(), Json::object());
    Find("Shop").GetComponent<Jeweller>()->Save();
    shop.DebugContents();
    EXPECT_EQ(CountLogged("ruby: 3"), 1);
}

// The gems themselves are gone after a restart, but each change of them stores the rest of their owner at once.
TEST_F(InstancedInventoryTest, EveryChangeStoresItsOwner) {
    Jeweller& shop = Find<Jeweller>("Shop");
    GemInventory& gems = *shop.gems;
    GemInventory& vault = Of("Vault");
    vault.CreateAmount("opal", 2);
    // The steps build on one another. Rubies go from 2 to 3 by adding, to 2 by taking out and to 1
    // by the limit, so each step has something to change when its turn comes. The opal step checks
    // that the receiving side is stored.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"create", [&] { gems.CreateAmount("ruby", 2, Ref(&shop.Object())); }},
        {"add", [&] { gems.Add({GemDatabase::CreateInstance("ruby")}, {}); }},
        {"take out", [&] { gems.DestroyAmount("ruby", 1); }},
        {"take out beyond a limit", [&] { gems.SetLimit("ruby", 1, false); }},
        {"hand over", [&] { vault.Transfer(gems, "opal"); }},
        {"clear", [&] { gems.Clear(); }},
    };
    int sales = 0;
    for (const auto& [name, change] : changes) {
        // Nothing here saves the new number directly, so it reaches the record only if the change
        // stores the whole owner. A fresh number in each round keeps a record left by an earlier
        // round from passing.
        shop.till->sales = ++sales;
        change();
        // What a start would find.
        shop.till->sales = -1;
        shop.Load();
        EXPECT_EQ(shop.till->sales, sales) << name;
    }
}

}  // namespace
}  // namespace sw::KVT
