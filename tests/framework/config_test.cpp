/*
 * Checks how the configuration document is loaded, turned into typed nodes and changed by patches
 * that outlive a restart. A stored patch has a counter-patch beside it that holds the values it
 * replaced, and the next patch first undoes the old one with it. Nodes already handed out are
 * updated in place, so many tests keep a node and read it again after a patch. Tests about
 * restarts run each start in its own launch and share what is on disk.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/gzip.h"
#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "engine/storage/preferences.h"
#include "framework/config/config_node.h"
#include "framework/config/config_tools.h"
#include "framework/json/json.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex {
namespace {

using Serialization::Json;
using testing::ElementsAre;

struct Inner {
    static void Describe(TypeBuilder<Inner>& type) {
        type.Field("a", &Inner::a);
        type.Field("b", &Inner::b);
    }
    int a = 0;
    int b = 0;
};

// limit, pair and map are absent from the document used by Start, so they show what happens to
// fields that have a default and no configured value. wantsUpdates is left out of Describe, so no
// document or patch can set it.
struct Node : ConfigNode {
    static constexpr std::string_view configKey = "node";
    static void Describe(TypeBuilder<Node>& type) {
        type.Base<ConfigNode>();
        type.Field("x", &Node::x);
        type.Field("limit", &Node::limit);
        type.Field("text", &Node::text);
        type.Field("inner", &Node::inner);
        type.Field("list", &Node::list);
        type.Field("pair", &Node::pair);
        type.Field("map", &Node::map);
    }
    std::string_view Key() const override { return configKey; }
    bool WantsExternalUpdates() const override { return wantsUpdates; }

    int x = 0;
    int limit = 10;
    std::string text;
    std::shared_ptr<Inner> inner;
    std::vector<int> list;
    std::array<int, 2> pair{};
    std::map<std::string, int> map;
    bool wantsUpdates = true;
};

// The servicesFacade node is there because the framework does not start by itself without it.
std::shared_ptr<Node> Start() {
    test::UseConfig(R"({"servicesFacade": {},
                        "node": {"x": 1, "text": "packaged", "inner": {"a": 1, "b": 2}, "list": [1, 2, 3]}})");
    test::StartFramework<>();
    return Core::GetConfigNode<Node>();
}

// Wraps the text as the patch of one node. With true as the second argument the patch is written
// to disk and takes the place of the one before.
void Patch(const std::string& node) {
    ConfigTools::ApplyPatch(R"({"node":)" + node + "}", true);
}

std::string TreeText(std::string_view key) {
    return Json::GetJsonFromPropertyTree(*Core::config->GetPropertyTree(key));
}

std::filesystem::path PatchFile() {
    return Folders::Persistent() / ConfigTools::lastPatchFilename;
}

std::filesystem::path CounterFile() {
    return Folders::Persistent() / ConfigTools::lastCounterPatchFilename;
}

TEST(Config, ThePackagedOneMatchesItsBuildHash) {
    test::StartFramework<>();
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
}

TEST(Config, FallsBackToTheCompressedDocumentAndReportsACorruptOne) {
    // An empty plain document makes the loader turn to the compressed one. That one starts with a
    // byte order mark, which has to be skipped before parsing, and its placeholder is replaced by
    // the setting.
    test::UseConfig("");
    test::WriteAsset("Core/compressed_config.bytes", GzipCompress("\xEF\xBB\xBF{\"a\": {\"b\": \"${app.version}!\"}}"));
    test::StartEngine();
    EXPECT_EQ(ConfigTools::LoadConfig()->GetProperty("a/b")->Value(), Settings::Get("app.version") + "!");
    test::UseConfig("{");
    EXPECT_THROW(ConfigTools::LoadConfig(true), InvalidJsonFormatException);
    EXPECT_EQ(test::TakeErrors("Corrupted config file."), 1);
}

TEST(Config, NodesAreSharedAndFallBackToDefaults) {
    const auto node = Start();
    EXPECT_EQ(Core::GetConfigNode<Node>(), node);
    const auto missing = Core::GetConfigNode<Node>("missing");
    EXPECT_EQ(Core::GetConfigNode<Node>("missing"), missing);

    // Three numbers do not fit the array of two, and the whole node falls back to its defaults: x
    // is 0 and not the 5 that could have been read.
    Core::config->Update(*Json::GetPropertyTreeFromJson(R"({"faulty": {"x": 5, "pair": [1, 2, 3]}})"));
    EXPECT_EQ(Core::GetConfigNode<Node>("faulty")->x, 0);
    EXPECT_EQ(test::TakeErrors("Error while deserializing config for key faulty"), 1);
    // The key is already cached as a Node. Asking for another type logs the clash but still
    // returns an object.
    EXPECT_TRUE(Core::GetConfigNode<Inner>("node"));
    EXPECT_EQ(test::TakeErrors("incompatible with instance cache"), 1);
    // Core::GetConfigNode fills in configKey when no key is given; the method on the configuration
    // itself does not, and returns nothing.
    EXPECT_FALSE(Core::config->GetConfigNode<Node>());
    EXPECT_EQ(test::TakeErrors("Unable to retrieve config node key"), 1);
}

TEST(Config, AMergeAnnouncesRealChangesOnceTheNodeIsWhole) {
    test::StartEngine();
    const auto tree = Json::GetPropertyTreeFromJson(R"({"a": 1, "same": 1, "kept": {}, "gone": {}})");
    std::vector<std::string> heard;
    for (const auto& [key, property] : tree->Properties()) {
        // Each event records the whole tree, which shows whether it was raised in the middle of
        // the merge or after it.
        property->valueChanged.Subscribe([&] { heard.push_back(Json::GetJsonFromPropertyTree(*tree)); });
    }
    tree->objectChanged.Subscribe([&] { heard.push_back("node"); });
    tree->Update(*Json::GetPropertyTreeFromJson(R"({"a": "two words", "same": 1, "kept": 5, "gone": null})"));
    // The recorded tree already has "gone" as null, so the value event waited for the full merge.
    // "same" is silent because its value did not change, and "kept" stays an object because a
    // plain 5 does not replace one.
    EXPECT_THAT(heard, ElementsAre(R"({"a":"two words","same":1,"gone":null,"kept":{}})", "node"));
}

TEST(Config, TheExceptionPolicyFollowsTheDiagnosticsNode) {
    test::StartEngine();
    const auto tree = Json::GetPropertyTreeFromJson(R"({"a": 1})");
    // A duplicate key is logged before the framework starts, throws once it runs, and is logged
    // again after the patch turns exceptions off. That makes two log entries, and the first value
    // stays.
    tree->AddProperty("a", "2");
    test::StartFramework<>();
    EXPECT_THROW(tree->AddProperty("a", "2"), ArgumentError);
    ConfigTools::ApplyPatch(R"({"diagnostics": {"throwExceptions": false}})", false);
    tree->AddProperty("a", "2");
    EXPECT_EQ(test::TakeErrors("Exception has not been thrown! A property with the same key 'a'"), 2);
    EXPECT_EQ(tree->GetProperty("a")->Value(), "1");
}

TEST(ConfigPatch, ReachesHeldNodesSurvivesARestartAndIsReplacedByTheNext) {
    test::Launch([] {
        const auto node = Start();
        int updates = 0;
        node->updatedExternallyEvent.Subscribe([&] { ++updates; });
        Patch(R"({"x":2,"limit":3})");
        Patch(R"({"x":2,"limit":3})");
        // The same patch applied twice counts as one update, since the second changes nothing.
        EXPECT_EQ(std::tuple(node->x, node->limit, updates), std::tuple(2, 3, 1));
        // The counter-patch holds the old x of 1. limit was not in the document, so its old value
        // is null, which brings back the default of 10 when undone.
        EXPECT_EQ(ReadFile(CounterFile()), R"({"node":{"x":1,"limit":null}})");
    });
    test::Launch([] {
        auto node = Start();
        // The document says 1; the 2 comes from the stored patch, applied during the start.
        EXPECT_EQ(node->x, 2);
        Patch(R"({"text":"${rewards.request_key}"})");
        EXPECT_EQ(std::tuple(node->x, node->limit), std::tuple(1, 10));
        node = nullptr;
        EXPECT_EQ(Core::GetConfigNode<Node>()->limit, 10);
    });
    // Placeholders in a patch are kept as written, unlike those in the packaged document.
    test::Launch([] { EXPECT_EQ(Start()->text, "${rewards.request_key}"); });
}

TEST(ConfigPatch, UpdatesEachKindOfFieldInPlace) {
    const auto node = Start();
    const auto inner = node->inner;
    // Every entry is handled separately, so three bad ones do not hold back the rest. "NULL"
    // empties the text, and inner keeps its b of 2 because the existing object is changed instead
    // of replaced. Index 5 on a list of three fills 3 and 4 with zeros, and the oversized pair
    // leaves the array untouched.
    Patch(R"({"x":"abc","text":"NULL","inner":{"a":5},"list":{"5":9},"pair":[1,2,3],"map":{"k":1},"odd":1})");
    EXPECT_EQ(std::tuple(node->x, node->text, inner->a, inner->b, node->map.at("k")), std::tuple(1, "", 5, 2, 1));
    EXPECT_THAT(node->list, ElementsAre(1, 2, 3, 0, 0, 9));
    EXPECT_THAT(node->pair, ElementsAre(0, 0));
    for (const char* error : {"field: x with value 'abc'", "Dynamic expansion", "Could not find field `odd`"}) {
        EXPECT_EQ(test::TakeErrors(error), 1) << error;
    }

    // An index this far out must not grow the list, which stays at its six entries.
    ConfigTools::ApplyPatch(R"({"node":{"list":{"2000000000":1}}})", false);
    EXPECT_EQ(node->list.size(), 6u);
    test::TakeErrors("");
    // A node that declines external updates keeps its values, although the patch is applied to the
    // configuration.
    node->wantsUpdates = false;
    Patch(R"({"x":8})");
    EXPECT_EQ(node->x, 1);
}

TEST(ConfigPatch, RestoresEntriesWhoseKindAPatchChanged) {
    const auto node = Start();
    Patch(R"({"inner":{"a":5}})");
    Patch(R"({"inner":null,"text":{"odd":1}})");
    EXPECT_FALSE(node->inner);
    EXPECT_EQ(test::TakeErrors("field: text"), 1);
    // An empty patch still undoes the previous one. inner had been set to null, so the
    // counter-patch must carry the whole object for b to return, and it is added again behind
    // list.
    Patch("{}");
    EXPECT_EQ(TreeText("node"), R"({"x":1,"text":"packaged","list":[1,2,3],"inner":{"a":1,"b":2}})");
    EXPECT_EQ(node->inner->b, 2);

    ConfigTools::ApplyPatch(R"({"added":{"a":1}})", true);
    ConfigTools::ApplyPatch(R"({"added":{"b":2}})", true);
    // Undoing an added entry sets it to null and does not remove it.
    EXPECT_EQ(TreeText("added"), R"({"a":null,"b":2})");
}

TEST(ConfigPatch, AFaultyPatchOrALostCounterPatchChangesNothing) {
    const auto node = Start();
    Patch(R"({"x":2})");
    // The text lacks its closing brace, so the wrapped patch is one short and cannot be parsed. It
    // is turned down before the previous patch is undone, and x stays 2.
    Patch(R"({"x":3)");
    EXPECT_EQ(test::TakeErrors("Unable to apply patch. Invalid json format."), 1);
    // Without the counter-patch the old patch cannot be undone. The new one is then refused as a
    // whole, and the stored file still describes what is in force.
    std::filesystem::remove(CounterFile());
    Patch(R"({"x":4})");
    EXPECT_EQ(test::TakeErrors("Can't load last patch's counter-patch."), 1);
    EXPECT_EQ(node->x, 2);
    EXPECT_EQ(ReadFile(PatchFile()), R"({"node":{"x":2}})");
}

TEST(ConfigPatch, OneThatCannotBeStoredStillAppliesButIsNotRecorded) {
    const auto node = Start();
    // A folder at the path of the patch file makes the write fail. The identifier must stay unset,
    // or the next start would count on a patch that is not there.
    CreateFolders(PatchFile());
    Patch(R"({"x":2})");
    EXPECT_EQ(test::TakeErrors("Could not save patch on the disk"), 1);
    EXPECT_EQ(node->x, 2);
    EXPECT_FALSE(Preferences::HasKey(ConfigTools::lastPatchIdKey));
}

TEST(ConfigPatch, ACorruptOrOutdatedStoredPatchIsDropped) {
    test::Launch([] {
        Start();
        Patch(R"({"x":2})");
        // Cuts the stored patch short, as an interrupted write might. The next launch must start
        // all the same and accept a new patch.
        WriteFileAtomically(PatchFile(), R"({"node":{"x)");
    });
    test::Launch([] {
        const auto node = Start();
        EXPECT_TRUE(Core::IsInitialized());
        EXPECT_EQ(test::TakeErrors("The stored patch is discarded"), 1);
        Patch(R"({"x":2})");
        EXPECT_EQ(node->x, 2);
    });
    test::Launch([] {
        // Set before Start, because the stored patch is judged during the start. A different hash
        // means the patch belonged to another document, so x keeps its packaged 1.
        ConfigHash::hashValue = "that of an update";
        EXPECT_EQ(Start()->x, 1);
        EXPECT_TRUE(exists(PatchFile()) && !exists(CounterFile()));
    });
}

}  // namespace
}  // namespace sw::Halvex
