/*
 * Checks remote parameters, the share button, the settings screen's links and two decorations,
 * using small scenes written as markup. Load registers the game's types before it loads a scene
 * that names them, then runs frames. Outcomes are read from shared places such as the clipboard
 * and the error log, so a test takes out the errors it expects.
 */
#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/input/input.h"
#include "game/register_types.h"
#include "game/remote_parameter_manager.h"
#include "game/ui/share_button.h"
#include "game/ui/ui_settings_screen.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "support/engine/hostile_links.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

using test::Find;

void Load(std::string_view objects) {
    test::StartModel();
    RegisterTypes(TypeRegistry::Global());
    test::LoadScene(objects);
    test::Frames();
}

TEST(RemoteParameters, TakeFetchedValuesAndKeepTheirOwnOtherwise) {
    Load(R"(<Object><RemoteParameterManager><remoteParameters>
              <item id="motd" firebaseId="MOTD" stringValue="hello"/>
              <item id="rate" firebaseId="RATE" configType="FLOAT" floatValue="1"/>
              <item id="lives" firebaseId="LIVES" configType="INT" intValue="3"/>
              <item id="sale" firebaseId="SALE" configType="BOOL" boolValue="true"/>
            </remoteParameters></RemoteParameterManager></Object>)");
    // The reply leaves out SALE and gives LIVES a text that is no integer. Both keep the scene's
    // values, true and 3, and each logs an error, so the two counts below add up to 2.
    KVT::SDKManager::RemoteConfig::OnFetchSuccess({{"MOTD", "welcome"}, {"RATE", "2.5"}, {"LIVES", "many"}});
    test::TakeErrors("Firebase service is not initialized");

    EXPECT_EQ(RemoteParameterManager::GetConfig("motd")->stringValue, "welcome");
    EXPECT_EQ(RemoteParameterManager::GetConfig("rate")->floatValue, 2.5f);
    EXPECT_EQ(RemoteParameterManager::GetConfig("lives")->intValue, 3);
    EXPECT_TRUE(RemoteParameterManager::GetConfig("sale")->boolValue);
    EXPECT_EQ(test::TakeErrors("LIVES") + test::TakeErrors("SALE"), 2);

    // Lookup goes by id and is case-sensitive: MOTD is only a firebaseId, so it gives null and one
    // logged error.
    EXPECT_EQ(RemoteParameterManager::GetConfig("MOTD"), nullptr);
    EXPECT_EQ(test::TakeErrors("Could not find a remote parameter with ID: MOTD"), 1);
}

TEST(ShareButton, CopiesAnInvitationOnlyWhenThereIsACode) {
    // The @ points the button at the Text on its own object, which has no code in it until SetText
    // is called below.
    Load(R"(<Ui name="Share"><Text/><ShareButton textFieldToCopy="@" onClick="@.Share"/></Ui>)");
    Input::SetClipboardText("before");
    Find<ShareButton>("Share").Click();
    EXPECT_EQ(Input::ClipboardText(), "before");

    Find<Text>("Share").SetText("AB12");
    Find<ShareButton>("Share").Click();
    EXPECT_EQ(Input::ClipboardText(), "Join me in Sparkwheel! Use my referral code AB12 to earn awesome rewards!");
}

TEST(SettingsScreen, OpensItsLegalPagesOnlyAsWebOrStorePages) {
    Load(R"(<Object name="Settings">
              <UISettingsScreen panel="@Panel" soundOn="@On" soundOff="@Off" hapticsOn="@On" hapticsOff="@Off"/>
              <Object name="Panel"/><Object name="On"/><Object name="Off"/>
            </Object>)");
    UISettingsScreen& screen = Find<UISettingsScreen>("Settings");
    const std::vector<std::string> opened = test::AddressesOpenedFor([&](std::string_view link) {
        screen.privacyPolicy = screen.termsOfUse = link;
        screen.OnPrivacyPolicyClicked();
        screen.OnTermsOfUseClicked();
    });
    std::vector<std::string> pages;
    // Both handlers are given the same link, so an accepted link is opened twice in a row; other
    // links must add nothing.
    for (const std::string_view link : test::webAndStoreLinks) pages.insert(pages.end(), 2, std::string(link));
    EXPECT_EQ(opened, pages);
}

TEST(Decorations, SwayAndBob) {
    Load(R"(<Ui name="Label"><Text/><TextMeshColorAlternator/></Ui>
            <Object name="Buoy" position="1 2 3"><BobUpDown frequency="1.5708"/></Object>)");
    // The frequency is about pi/2 radians per second, so the height follows 2 + 0.5 sin(pi/2 t):
    // 2.5 after one second, 2.0 after two and 1.5 after three.
    for (const auto [green, height] : {std::pair{0.0f, 2.5f}, {1.0f, 2.0f}, {0.0f, 1.5f}}) {
        test::Seconds(1);
        EXPECT_NEAR(Find<Text>("Label").color.g, green, 0.03);
        EXPECT_NEAR(Find("Buoy").Position().y, height, 0.03);
    }
}

}  // namespace
}  // namespace sw::Game
