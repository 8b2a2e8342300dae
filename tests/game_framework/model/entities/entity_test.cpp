/*
 * Covers how an entity gathers its modules' state into one saved JSON text and restores it, and
 * how the local player runs waiting actions and saves itself. The entity tests attach Note modules
 * to children of a chest, with the child's name as the key of the module's state. The player tests
 * go through Preferences, which outlasts a Launch, so a second launch can read what the first one
 * saved.
 */
#include "engine/engine.h"
#include "engine/storage/preferences.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

/// Holds any JSON, and saves its entity whenever that is set, as many modules do.
class Note : public EntityModule {
public:
    Json SerializeJSON() const override { return content; }
    void DeserializeJSON(const Json& node) override {
        // The content is set before the save, which would otherwise write the old value.
        content = node;
        GetOwner()->Save();
    }

    Json content = Json::object();
};

// Leaves a pure virtual method, so no instance can be made and InitializeModule has to fail.
class AbstractModule : public EntityModule {
    virtual void Missing() = 0;
};

class EntityTest : public testing::Test {
protected:
    EntityTest() {
        StartModel();
        LoadScene(R"(<Object name="Chest"><Entity type="chest"/><Object name="a"/><Object name="b"/></Object>)");
    }

    static Entity& Chest() { return Find<Entity>("Chest"); }
    static Note& AddNote(std::string_view key) { return *Chest().InitializeModule(Find(key).AddComponent<Note>()); }
    // The fallback tells a chest that was never saved from one saved without state, which reads
    // "{}".
    static std::string Saved() { return Preferences::GetString("chest.saveData", "nothing"); }
};

TEST_F(EntityTest, StoresOnlyModulesWithStateAndForgetsStateThatIsGone) {
    Note& a = AddNote("a");
    // A bare number doesn't count as state, and neither does the empty object in "a", so the first
    // save writes nothing at all.
    AddNote("b").content = 5;
    Chest().Save();
    EXPECT_EQ(Saved(), "nothing");

    a.content = {1, 2};
    Chest().Save();
    EXPECT_EQ(Saved(), R"({"a":[1,2]})");

    a.content = Json::array();
    Chest().Save();
    // A save already exists, so it is overwritten with an empty one; otherwise the old [1,2] would
    // come back on the next load.
    EXPECT_EQ(Saved(), "{}");
}

TEST_F(EntityTest, ASaveDuringLoadingKeepsWhatIsNotYetRestored) {
    Preferences::SetString("chest.saveData", R"({"a":[1],"gone":[2],"b":[3]})");
    AddNote("a");
    Note& b = AddNote("b");
    // Restoring a Note saves the chest at once, while another may still wait for its content. Both
    // must keep their loaded values; "gone" belongs to no module and is dropped.
    Chest().Load();
    EXPECT_EQ(b.content, Json({3}));
    EXPECT_EQ(Saved(), R"({"a":[1],"b":[3]})");
}

TEST_F(EntityTest, FindsAnActiveModuleElseAddsOneElseComplains) {
    const Ref<Note> below = Find("a").AddComponent<Note>();
    EXPECT_EQ(Chest().InitializeModule<Note>({}), below);
    Find("a").SetActive(false);
    // With the child inactive, a new module is added to the chest itself, hence its key.
    EXPECT_EQ(Chest().InitializeModule<Note>({})->SaveKey(), "Chest");

    EXPECT_FALSE(Chest().InitializeModule<AbstractModule>({}));
    EXPECT_EQ(TakeErrors("Failed To Initialize Module of type 'AbstractModule'"), 1);
    EXPECT_EQ(Chest().entityModules.size(), 2u);
}

TEST(LocalPlayer, WaitingActionsRunAtItsStartWithItsSaveLoaded) {
    StartModel();
    Preferences::SetString("player.saveData", R"({"currencies":{"money":{"amount":8}}})");
    double seen = 0;
    // The error is logged and must not keep the next action from running. That one reads 8, so the
    // save is loaded before the actions run.
    BasePlayerCharacter::DoWhenLocalPlayerExists([] { throw Error("a faulty action"); });
    BasePlayerCharacter::DoWhenLocalPlayerExists([&] { seen = Money().Amount(); });
    LoadModelScene();
    EXPECT_EQ(seen, 8);
    EXPECT_EQ(TakeErrors("a faulty action"), 1);

    BasePlayerCharacter::DoWhenLocalPlayerExists([&] { seen = 1; });
    EXPECT_EQ(seen, 1);
}

TEST(LocalPlayer, SavesOnPauseFocusLossAndQuit) {
    const auto savedMoney = [] {
        return ParseJson(Preferences::GetString("player.saveData"))["currencies"]["money"]["amount"];
    };
    Launch([&] {
        LoadModelScene();
        Money().Set(1, true, true);
        Engine::SetPaused(true);
        Money().Set(2, true, true);
        Engine::SetPaused(false);
        // Resuming doesn't save, so the 2 set during the pause is not stored until focus is lost.
        // The 3 is stored by the end of the launch.
        EXPECT_EQ(savedMoney(), 1);
        Engine::SetFocused(false);
        EXPECT_EQ(savedMoney(), 2);
        Money().Set(3, true, true);
    });
    Launch([] { EXPECT_EQ(LoadModelScene().currencies->money->Amount(), 3); });
}

}  // namespace
}  // namespace sw::KVT
