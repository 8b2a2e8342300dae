/*
 * Loads scenes, templates, styles and assets written as XML and checks the objects that come out.
 * Fuel, Coal, Setting and Stove give the loader fields of many kinds to fill: text, numbers,
 * shared assets, nested records, references, and an event bound to actions. The fixture registers
 * the asset and component types and writes three asset files before each test, which then loads
 * its own markup and looks the results up by object name.
 */
#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/assets/resources.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;
using testing::ElementsAre;

struct Fuel : Asset {
    static void Describe(TypeBuilder<Fuel>& type) { type.Base<Asset>().Field("heat", &Fuel::heat); }
    int heat = 0;
};

// Describes nothing of its own, so it is filled through the heat field that Fuel describes; only
// its registered type sets it apart.
struct Coal : Fuel {};

struct Setting {
    static void Describe(TypeBuilder<Setting>& type) {
        type.Field("id", &Setting::id);
        type.Field("tint", &Setting::tint);
    }
    std::string id;
    Color tint;
};

struct Stove : Component {
    static void Describe(TypeBuilder<Stove>& type) {
        type.Base<Component>();
        type.Field("label", &Stove::label);
        type.Field("size", &Stove::size);
        type.Field("fuels", &Stove::fuels);
        type.Field("settings", &Stove::settings);
        type.Field("next", &Stove::next);
        type.Field("parts", &Stove::parts);
        type.Field("onLit", &Stove::onLit);
        type.Action("Grow", &Stove::Grow);
    }
    // Bound from markup. An argument written there, as in Grow(100), is used as it stands; without
    // one the method gets the value the event is raised with.
    void Grow(int amount) { size += amount; }

    std::string label;
    int size = 0;
    std::vector<std::shared_ptr<Fuel>> fuels;
    std::vector<Setting> settings;
    Ref<Stove> next;
    std::vector<Ref<SceneObject>> parts;
    Event<int> onLit;
};

class SceneFile : public testing::Test {
protected:
    SceneFile() {
        TypeRegistry::Global().Add<Fuel, Coal, Stove>();
        WriteAsset("wood.xml", R"(<Fuel heat="3"/>)");
        WriteAsset("style/test.xml",
                   R"(<Styles><Constant name="big" value="9"/><Style name="big" size="${big}"/></Styles>)");
        WriteAsset("kitchen.xml", R"xml(<Template title="plain">
            <Object name="Kitchen">
                <Stove label="${title}" fuels="wood" next="@Oven" onLit="@Oven.Grow; @.Grow(100)"/>
                <Object name="Shelf" slot="true"><Object name="Oven"><Stove/></Object></Object>
            </Object></Template>)xml");
    }
};

TEST_F(SceneFile, FillsEveryKindOfField) {
    // The constant big is 9, so heat becomes 2 * (9 + 1) = 20. Repeat counts i from 0, and a child
    // whose when is 0 is left out: i = 2 gives 2 - 2 = 0, so Leg0 and Leg1 remain. The cosine
    // takes degrees, which puts Leg1 at x = -1.
    LoadScene(R"(<Assets><Coal name="lump" heat="${2 * (big + 1)}"/></Assets>
        <Object name="A">
            <Stove style="big" fuels="wood, #lump" parts="@Leg0, @B/Leg1" next="@B">
                <settings><item id="low" tint="#ff000000"/><item>high</item></settings>
            </Stove>
        </Object>
        <Object name="B">
            <Stove><fuels><Coal heat="5"/></fuels></Stove>
            <Repeat count="3"><Object name="Leg${i}" position="${cos(i * 180)} 0 0" when="${2 - i}"/></Repeat>
        </Object>)");
    const Stove& stove = Find<Stove>("A");
    EXPECT_EQ(stove.size, 9);
    // Compares pointers: the scene and a direct load must share one asset.
    EXPECT_EQ(stove.fuels.at(0), Resources::Load<Fuel>("wood"));
    EXPECT_EQ(stove.fuels.at(1)->heat, 20);
    EXPECT_EQ(stove.settings.at(0).tint, Color(1, 0, 0, 0));
    EXPECT_EQ(stove.settings.at(1).id, "high");
    EXPECT_EQ(stove.parts, Find("B").Children());
    EXPECT_EQ(stove.parts.at(1)->Position().x, -1);
    // The cast to a reference throws if the nested element was built as a plain Fuel.
    EXPECT_EQ(dynamic_cast<Coal&>(*stove.next->fuels.at(0)).heat, 5);
}

TEST_F(SceneFile, TemplatesTakeParametersAndOverridesAndKeepTheirReferencesApart) {
    // The title attribute fills the template's parameter, the Stove element merges into the one
    // already there, and Jar lands in Shelf because that is the slot. Each use needs an Oven of
    // its own, or "hot" would show up under One as well.
    LoadScene(R"(<Object template="kitchen" name="One"/>
        <Object template="kitchen" name="Two" title="fancy">
            <Stove size="2"/>
            <Override path="Oven"><Stove label="hot"/></Override>
            <Object name="Jar"/>
        </Object>)");
    EXPECT_EQ(Find<Stove>("One").label, "plain");
    EXPECT_EQ(Find<Stove>("One").next->label, "");
    EXPECT_EQ(Find<Stove>("Two").label, "fancy");
    EXPECT_EQ(Find<Stove>("Two").size, 2);
    EXPECT_EQ(Find<Stove>("Two").next->label, "hot");
    EXPECT_EQ(Find("Jar").Path(), "Two/Shelf/Jar");
}

TEST_F(SceneFile, ACopyRemapsInnerReferencesAndBoundCalls) {
    LoadScene(R"(<Object name="Outside"><Stove next="template:kitchen"/></Object>)");
    const Ref<Stove> original = Find<Stove>("Outside").next;
    // Outside is not part of the copied template, so the copy must keep pointing at it, while next
    // must turn to the copy's own Oven.
    original->parts = {&Find("Outside")};
    const Ref<Stove> copy = CopyObjectOf(original);
    // Calls bound in the markup outlast Clear, so Raise(5) still makes the copy's Oven grow by 5
    // and the copy itself by 100.
    copy->onLit.Clear();
    copy->onLit.Raise(5);

    EXPECT_TRUE(copy->IsActiveAndEnabled());
    EXPECT_FALSE(original->IsActiveAndEnabled());
    EXPECT_EQ(copy->size, 100);
    EXPECT_EQ(copy->next->size, 5);
    EXPECT_EQ(original->next->size, 0);
    EXPECT_EQ(copy->parts, original->parts);
    EXPECT_EQ(copy->fuels, original->fuels);
}

// The template's expansion serves its own "#" lookups while it is built and is let go after; what is asked of the file
// later is the same, faults included.
TEST_F(SceneFile, AFileIsTheSameWhenAskedAgainAfterItsBuild) {
    // The heat of ash is no number, yet the scene loads: the fault appears when ash itself is
    // asked for.
    WriteAsset("pantry.xml", R"xml(<Template heat="6">
        <Assets><Fuel name="peat" heat="${heat}"/><Fuel name="tar" heat="${heat + 1}"/>
            <Fuel name="ash" heat="cold"/></Assets>
        <Object name="Pantry"><Stove fuels="#peat"/></Object></Template>)xml");
    LoadScene(R"(<Object name="A"><Stove next="template:pantry"/></Object>)");
    EXPECT_EQ(Find<Stove>("A").next->fuels.at(0)->heat, 6);

    EXPECT_EQ(Resources::Load<Fuel>("pantry#tar")->heat, 7);
    EXPECT_EQ(Resources::Load<Fuel>("pantry#peat"), Find<Stove>("A").next->fuels.at(0));
    EXPECT_THAT([] { Resources::Load<Fuel>("pantry#ash"); },
                testing::ThrowsMessage<FormatError>(testing::StartsWith("pantry.xml:3: heat: ")));
}

TEST_F(SceneFile, AFaultNamesFileLineAndThingAndChangesNothing) {
    LoadScene(R"(<Object name="Old"/>)");
    const std::pair<std::string, std::string> cases[] = {
        {"<Fridge/>", "'Fridge'"},
        {R"(<Stove colour="1"/>)", "'colour'"},
        {R"(<Stove size="large"/>)", "size: 'large'"},
        {R"(<Stove next="@Nobody"/>)", "'Nobody'"},
        {R"(<Stove next="@Twin"/><Object name="Twin"/><Object name="Twin"/>)", "could be"},
        {R"(<Stove onLit="@.Shrink"/>)", "'Shrink'"},
        {R"(<Stove fuels="../wood"/>)", "'../wood'"},
        {R"(<Stove size="${huge}"/>)", "'huge'"},
        {R"(<Object template="kitchen"><Override path="Sink"/></Object>)", "'Sink'"},
        {"<Stove>", "mismatch"},
    };
    for (const auto& [content, expected] : cases) {
        EXPECT_THAT([&] { LoadScene("\n<Object>" + content + "</Object>"); },
                    testing::ThrowsMessage<FormatError>(
                        AllOf(testing::ContainsRegex("^scene[0-9]+.xml:2: "), testing::HasSubstr(expected))));
    }
    // The failed loads must leave the earlier scene in place, with Old as its one root.
    EXPECT_THAT(Scenes::Active().Roots(), ElementsAre(&Find("Old")));
}

}  // namespace
}  // namespace sw
