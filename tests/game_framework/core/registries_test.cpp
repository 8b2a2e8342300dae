/*
 * Exercises id-keyed databases, the references that look entries up in them, and the singletons
 * behind managers and settings. The fixture's scene supplies gems as inline data and mines as
 * components on separate objects. References resolve through whichever database the current scene
 * holds, so the tests load a second scene or destroy an object to see what a reference or
 * singleton still yields. Expected errors are collected with TakeErrors after the call that logs
 * them.
 */
#include "engine/storage/preferences.h"
#include "game_framework/core/data/references.h"
#include "game_framework/core/game_settings.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

struct Gem : BaseVisualizedScriptableType {
    static void Describe(TypeBuilder<Gem>& builder) { builder.Base<BaseVisualizedScriptableType>(); }
    // Counting the calls lets a test tell a copy that was initialized from one that was merely
    // made.
    void OnInstanceInitialized() override { ++initialized; }
    // Writes count alone, so anything else found on a copy did not travel through this JSON.
    Json SerializeJSON() const override { return {{"count", count}}; }
    void DeserializeJSON(const Json& node) override { count = node.at("count"); }

    int initialized = 0;
    int count = 0;
};
struct Ruby : Gem {};
struct GemDatabase : BaseScriptableTypeDatabase<Gem> {};
struct GemReference : BaseScriptableTypeReference<Gem> {
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

struct Mine : BaseComponentType {
    static void Describe(TypeBuilder<Mine>& builder) {
        builder.Base<BaseComponentType>();
        builder.Field("gem", &Mine::gem);
    }
    GemReference gem;
};
struct MineDatabase : BaseComponentTypeDatabase<Mine> {};
using MineReference = BaseComponentTypeReference<Mine>;

struct MissingSettings : SafeInstancedAsset<MissingSettings> {};

class Registries : public GameCoreTest {
protected:
    Registries() {
        // Registration comes before the load because the markup names these types.
        TypeRegistry::Global().Add<Gem, Ruby, GemDatabase, Mine, MineDatabase>();
        LoadScene(R"(
            <Object name="Gems"><GemDatabase><list><Gem type="opal"/><Ruby type="ruby"/></list></GemDatabase></Object>
            <Object name="Mines"><MineDatabase list="@north, @south"/></Object>
            <Object name="north"><Mine type="north" gem="ruby"/></Object>
            <Object name="south"><Mine type="south"/></Object>)");
    }
};

TEST_F(Registries, ReferencesResolveAndCompareById) {
    // Held by value, so it can still be asked after the scene it came from is gone.
    const GemReference authored = Find<Mine>("north").gem;
    EXPECT_EQ(authored.Data()->type, "ruby");
    // Ids compare by exact case, and a plain string works on either side.
    EXPECT_TRUE(authored == GemReference("ruby") && "ruby" == authored && authored != "Ruby");
    // The same id in a reference of another kind is not equal.
    EXPECT_FALSE(authored.Equals(MineReference("ruby")));

    const GemReference empty("");
    EXPECT_FALSE(empty.Data());
    EXPECT_EQ(empty.type, "NONE");

    // The new scene has no gem database, so an id that resolved a moment ago now yields null.
    LoadScene("");
    EXPECT_FALSE(authored.Data());
}

TEST_F(Registries, AComponentReferenceKeepsItsTargetUntilThatIsDestroyed) {
    MineReference mine("north");
    const Ref<Mine> north = mine.Data();
    // The target found by the earlier Data() call wins over the new id while it lives. Destroying
    // north makes the next call look up "south".
    mine.type = "south";
    EXPECT_EQ(mine.Data()->type, "north");
    north->DestroyImmediate();
    EXPECT_EQ(mine.Data()->type, "south");
}

TEST_F(Registries, InstancesAreWholeCopies) {
    // Changes a part of the stored ruby that SerializeJSON leaves out, to show that the copy
    // carries it anyway.
    GemDatabase::Get("ruby")->positionData.localMatrix[3].x = 4;
    const auto copy = GemDatabase::CreateInstance("ruby");
    // The database is declared for Gem, yet the copy keeps the entry's own derived type.
    EXPECT_TRUE(std::dynamic_pointer_cast<Ruby>(copy));
    EXPECT_EQ(copy->positionData.localMatrix[3].x, 4);
    EXPECT_EQ(copy->initialized, 1);
    EXPECT_EQ(GemDatabase::Get("ruby")->initialized, 0);
    // The underscored call skips the initialization hook that CreateInstance runs once on the
    // copy.
    EXPECT_EQ(Find<GemDatabase>("Gems")._CreateInstance("ruby")->initialized, 0);
    EXPECT_THROW(GemDatabase::CreateInstance("coal"), ArgumentError);
}

TEST_F(Registries, ADamagedMemberDoesNotCostTheOthers) {
    auto& gems = Find<GemDatabase>("Gems");
    // One id that is not in the database, one count of the wrong type and one good entry. Saving
    // afterwards drops coal, writes opal with its untouched 0 and keeps ruby's 3.
    Preferences::SetString("Gems.data", R"({"coal":{},"opal":{"count":"?"},"ruby":{"count":3}})");
    gems.Load();
    EXPECT_EQ(TakeErrors("\"Gems.data\" cannot be read"), 1);
    gems.Save();
    EXPECT_EQ(Preferences::GetString("Gems.data"), R"({"opal":{"count":0},"ruby":{"count":3}})");
}

using Singletons = GameCoreTest;

TEST_F(Singletons, AManagerIsAdoptedFromTheSceneOrMadeForGood) {
    LoadScene(R"(<Object name="store"><Database/></Object>)");
    const Ref<Database> placed = Database::Instance();
    // Adoption renames the object from "store" to the class name.
    EXPECT_EQ(placed->Object().name, "Database");

    LoadScene(R"(<Object name="a"><Database/></Object><Object name="b"><Database/></Object>)");
    EXPECT_FALSE(placed);
    const Ref<Database> fresh = Database::Instance();
    EXPECT_EQ(TakeErrors("Class Database exists multiple times"), 1);
    // The duplicates are counted after a frame has run. One manager is left, and unlike the one
    // adopted from the first scene it outlives the next load.
    Frames();
    EXPECT_THAT(Scenes::FindComponents<Database>(), testing::ElementsAre(fresh));
    LoadScene("");
    EXPECT_TRUE(fresh);
}

TEST_F(Singletons, TheLatestSceneSingletonWinsWhileItLives) {
    TypeRegistry::Global().Add<MineDatabase>();
    LoadScene(R"(<Object name="a"><MineDatabase/></Object><Object name="b"><MineDatabase/></Object>)");
    EXPECT_EQ(MineDatabase::Instance()->Object().name, "b");
    // Both instances stay known, so losing the later one falls back to the earlier.
    Find("b").DestroyImmediate();
    EXPECT_EQ(MineDatabase::Instance()->Object().name, "a");
}

TEST_F(Singletons, SettingsLoadByClassName) {
    EXPECT_NE(GameSettings::Instance()->layerWorld, GameSettings::Instance()->layerHitbox);
    // A settings class without an asset yields null and logs one error that carries the class
    // name.
    EXPECT_FALSE(MissingSettings::Instance());
    EXPECT_EQ(TakeErrors("No asset named \"MissingSettings\""), 1);
}

}  // namespace
}  // namespace sw::KVT
