/*
 * Checks small helpers for wording, random picks, sizing and placing models, cleaning up
 * hierarchies and haptic feedback. Most calls are made on edge cases such as empty lists, inactive
 * children or flat models, and their results are compared directly. Clean-up and haptics also
 * depend on frames or time passing between the calls and the checks.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/core/util/list_extensions.h"
#include "game_framework/core/util/scene_object_extensions.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

using Utilities = GameCoreTest;

TEST_F(Utilities, Wording) {
    std::string ordinals;
    // Numbers ending in 11, 12 or 13 take "th" whatever their last digit, as 112 shows. Zero and
    // negative numbers get no suffix.
    for (const int number : {1, 2, 3, 4, 11, 13, 21, 112, 0, -3}) ordinals += GameUtil::Ordinal(number) + " ";
    EXPECT_EQ(ordinals, "1st 2nd 3rd 4th 11th 13th 21st 112th 0 -3 ");
    // Zero counts as plural, and a word that already ends in s gets an apostrophe as well.
    EXPECT_EQ(
        GameUtil::PluralString("coin", 1) + GameUtil::PluralString(" coin", 0) + GameUtil::PluralString(" boss", 2),
        "coin coins boss's");
    // The first letter takes two bytes in UTF-8, so it must be changed as a character; the rest
    // becomes lower case. A text of a single letter comes back unchanged.
    EXPECT_EQ(GameUtil::CapitlizeFirstLetter("éLAN") + GameUtil::CapitlizeFirstLetter("é"), "Élané");
}

TEST_F(Utilities, RandomPicksNeverRepeatAnOccurrence) {
    using namespace IListExtensions;
    // The value 1 is in the list twice and may be picked twice, but asking for 5 items yields no
    // more than the 3 there are.
    std::vector list{1, 1, 2};
    EXPECT_THAT(RandomItems(list, 5), UnorderedElementsAre(1, 1, 2));
    EXPECT_TRUE(RandomItems(list, -1).empty());
    std::vector<int> removed;
    // The fourth removal finds the list empty and returns 0.
    for (int i = 0; i < 4; ++i) removed.push_back(RemoveRandomItem(list));
    EXPECT_THAT(removed, UnorderedElementsAre(1, 1, 2, 0));

    std::map<int, int> map{{1, 10}, {2, 25}, {3, 30}};
    // Entries 1 and 3 match the condition and go; 25 is not 2 * 10, so that entry stays.
    RemoveAll(map, [](int key, int value) { return value == key * 10; });
    EXPECT_THAT(map, ElementsAre(std::pair(2, 25)));
}

TEST_F(Utilities, ModelsAreSizedAndPlacedByTheirActiveRenderers) {
    LoadScene(R"(<Assets><Mesh name="cube"><shapes><Box size="1"/></shapes></Mesh></Assets>
        <Object name="Model">
          <Object position="3 0 0" scale="2 2 1"><MeshRenderer mesh="#cube"/></Object>
          <Object scale="50" active="false"><MeshRenderer mesh="#cube"/></Object></Object>
        <Object name="Flat" scale="1 0 1"><MeshRenderer mesh="#cube"/></Object>
        <Object name="Empty"/>)");
    // The active cube measures 2 by 2 by 1, and the inactive one, 50 times as large, is ignored.
    // The target allows factors of 2, 3 and 8; the smallest is used on every axis, which gives 4
    // by 4 by 2.
    GameUtil::SizeObjectToFixedWorldSize(Find("Model"), Vec3(4, 6, 8));
    EXPECT_THAT(GameUtil::GetObjectBoundingBoxSize(Find("Model")), IsAt(4, 4, 2));
    GameUtil::PositionObjectOnFloor(Find("Model"), {0, 1, 5});
    // Scaling moved the cube 6 units from the model's origin, so x must be -6 to centre it on 0.
    // Half its height of 4 above the floor at 1 gives 3.
    EXPECT_THAT(Find("Model").Position(), IsAt(-6, 3, 5));

    // No factor can give a height to something with none, so the scale is left alone.
    GameUtil::SizeObjectToFixedWorldSizeY(Find("Flat"), 2);
    EXPECT_THAT(Find("Flat").LocalScale(), IsAt(1, 0, 1));
    // Without a renderer there are no bounds, and the throw comes before the object is moved.
    EXPECT_THROW(GameUtil::PositionObjectOnFloor(Find("Empty"), {1, 1, 1}), InvalidOperationError);
    EXPECT_THAT(Find("Empty").Position(), IsAt(0, 0, 0));
}

TEST_F(Utilities, CleaningUpReachesInactiveObjectsAndSparesTheExcluded) {
    using namespace ISceneObjectExtensions;
    LoadScene(R"(<Object name="Root"><Object name="Gone"/>
                   <Object name="Kept" active="false"><RigidBody/><FixedJoint/><BoxCollider/></Object></Object>)");
    // Returns the collider already there; the last check relies on its being the same component.
    const auto collider = GetOrAddComponent<BoxCollider>(Find("Kept"));
    SetChildLayer(Find("Root"), 7);
    DestroyAllChildren(Find("Root"), {&Find("Kept")});
    // The list names what to keep: the collider stays and the unlisted rigid body goes. The joint
    // is listed too but does not outlast the rigid body.
    StripComponents(Find("Root"), {&TypeOf<BoxCollider>(), &TypeOf<FixedJoint>()});
    Frames();
    EXPECT_EQ(Find("Root").Children().size(), 1);
    EXPECT_EQ(Find("Kept").layer, 7);
    EXPECT_THAT(Find("Kept").Components(), ElementsAre(Ref<Component>(collider)));
}

TEST_F(Utilities, HapticsAreLimitedAndCanBeSwitchedOffMidway) {
    std::vector<HapticKind> played;
    Haptics::SetHandler([&](HapticKind kind) { played.push_back(kind); });
    Seconds(1);
    HapticUtil::LimitedHaptic(0.1f);
    Seconds(0.05);
    // Only 0.05 of the required 0.1 seconds has passed since the last limited haptic, so this one
    // is dropped.
    HapticUtil::LimitedHaptic(0.1f);
    HapticUtil::SuccessHaptic();
    Seconds(0.4);
    // Two success pulses have been played by now. Nothing may follow in the next 2 seconds,
    // neither the rest of a pattern nor the limited haptic asked for next.
    HapticUtil::isEnabled = false;
    HapticUtil::LimitedHaptic();
    Seconds(2);
    EXPECT_THAT(played, ElementsAre(HapticKind::Selection, HapticKind::Success, HapticKind::Success));
}

}  // namespace
}  // namespace sw::KVT
