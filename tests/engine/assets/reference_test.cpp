/*
 * Resolves textual references such as "@:Lamp" and "@Left" against a small scene and compares the
 * path of the object found, or the message of the error. The search begins with the scope object
 * and what lies below it, then widens by one parent at a time until a circle holds a match;
 * several matches in that circle are an error. The fixture loads `house` anew for each test, so a
 * test may move, rename or destroy its objects.
 */
#include "engine/assets/reference.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/scene/component.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Lamp : Component {
    static void Describe(TypeBuilder<Lamp>& type) { type.Base<Component>(); }
};

// A lamp by inheritance, so a search for `Lamp` finds it too, while a search for `Bulb` passes
// plain lamps by.
struct Bulb : Lamp {
    static void Describe(TypeBuilder<Bulb>& type) { type.Base<Lamp>(); }
};

struct Switch : Component {
    static void Describe(TypeBuilder<Switch>& type) {
        type.Base<Component>();
        type.Field("lamp", &Switch::lamp);
    }
    Ref<Lamp> lamp;
};

// Hall's inner lamp lies below a lamp, so a search from above never reaches it. Attic is another root.
constexpr std::string_view house = R"(<Object name="Room">
        <Object name="Desk"><Lamp/><Object name="Drawer"><Object name="Pen"/></Object></Object>
        <Object name="Shelf"><Object name="Left"><Bulb/></Object><Object name="Right"><Bulb/></Object></Object>
        <Object name="Hall"><Lamp/><Object name="Inner"><Lamp/></Object></Object>
    </Object>
    <Object name="Attic"><Lamp/></Object>)";

class References : public testing::Test {
protected:
    References() {
        // The classes must be registered before the load, since the scene names them as elements.
        TypeRegistry::Global().Add<Lamp, Bulb, Switch>();
        LoadScene(house);
    }

    // Asks for a `SceneObject`, so a reference to a class yields the object that carries the
    // component.
    static std::string PathOf(std::string_view text, std::string_view scope) {
        return ResolveReference(text, &Find(scope), TypeOf<SceneObject>()).As<SceneObject>()->Path();
    }
    static void ExpectFails(std::string_view text, std::string_view scope, const std::string& message) {
        EXPECT_THAT([&] { PathOf(text, scope); }, ThrowsMessage<FormatError>(HasSubstr(message)))
            << text << " from " << scope;
    }
};

TEST_F(References, AClassIsFoundInTheNearestCircleThatHasOne) {
    // From Pen the circles of Pen and Drawer are empty, and Desk's holds one lamp. Inner finds its
    // own lamp before Hall's comes into reach.
    const std::tuple<std::string_view, std::string_view, std::string> found[] = {
        {"@:Lamp", "Pen", "Room/Desk"},        {"@:Lamp", "Desk", "Room/Desk"},
        {"@:Lamp", "Left", "Room/Shelf/Left"}, {"@:Lamp", "Inner", "Room/Hall/Inner"},
        {"@:Lamp", "Attic", "Attic"},          {"@:Bulb", "Right", "Room/Shelf/Right"},
    };
    for (const auto& [text, scope, path] : found) EXPECT_EQ(PathOf(text, scope), path) << text << " from " << scope;

    // Shelf's own circle already holds two bulbs, and neither is nearer. From Attic no bulb is
    // found, since the search does not cross into another root.
    const std::tuple<std::string_view, std::string_view, std::string> failing[] = {
        {"@:Lamp", "Shelf", "could be Room/Shelf/Left or Room/Shelf/Right"},
        {"@:Lamp", "Room", "could be Room/Desk or Room/Shelf/Left"},
        {"@:Bulb", "Pen", "could be Room/Shelf/Left or Room/Shelf/Right"},
        {"@:Bulb", "Attic", "There is no 'Bulb' here."},
        {"@:Switch", "Pen", "There is no 'Switch' here."},
    };
    for (const auto& [text, scope, message] : failing) ExpectFails(text, scope, message);
}

TEST_F(References, FollowTheTreeAsItIsNow) {
    SceneObject& drawer = Find("Drawer");
    const Ref<Component> added = drawer.AddComponent<Bulb>();
    // Drawer's circle comes before Desk's, so the new bulb hides the lamp that was found until
    // now.
    EXPECT_EQ(PathOf("@:Lamp", "Pen"), "Room/Desk/Drawer");
    added->DestroyImmediate();
    EXPECT_EQ(PathOf("@:Lamp", "Pen"), "Room/Desk");

    Find("Pen").SetParent(&Find("Right"));
    EXPECT_EQ(PathOf("@:Lamp", "Pen"), "Room/Shelf/Right");
    Find("Pen").SetParent(&drawer);

    // Destroyed at the end of the frame, and found until then.
    Find("Desk").GetComponent<Lamp>()->Destroy();
    EXPECT_EQ(PathOf("@:Lamp", "Pen"), "Room/Desk");
    Frames();
    // Without Desk's lamp the search widens to Room, where several lamps are equally near.
    ExpectFails("@:Lamp", "Pen", "could be Room/Shelf/Left or Room/Shelf/Right");

    Find("Right").DestroyImmediate();
    Find("Hall").DestroyImmediate();
    // One lamp is left under Room, so the same reference is unambiguous again.
    EXPECT_EQ(PathOf("@:Lamp", "Pen"), "Room/Shelf/Left");

    Find("Left").name = "Lantern";
    EXPECT_EQ(PathOf("@Lantern", "Pen"), "Room/Shelf/Lantern");
    ExpectFails("@Left", "Pen", "There is no 'Left' here.");
}

TEST_F(References, AComponentAddedDuringALoadIsFound) {
    // The switch stands before the lamp of its own object, so the reference can be resolved only
    // after Gate is complete. Resolved too early, it would miss that lamp, and could find Post's
    // instead.
    LoadScene(R"(<Object name="Porch"><Object name="Post"><Lamp/></Object>
        <Object name="Gate"><Switch lamp="@:Lamp"/><Lamp/></Object></Object>)");
    EXPECT_EQ(Find<Switch>("Gate").lamp, Find("Gate").GetComponent<Lamp>());
}

}  // namespace
}  // namespace sw
