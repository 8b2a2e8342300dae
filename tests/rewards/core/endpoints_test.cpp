/*
 * Calls the rewards client's web calls one by one against the test servers, then compares the
 * result with the client's own state or with the requests in the journal. The fixture signs a
 * guest in first; the plain tests do without it, either to read a record alone or to run with no
 * login provider. SetSwitch changes how the server answers the calls after it, so the order of
 * switch and call matters. Where a second read must reach the server, the clock is moved on or the
 * answer before it was a failure.
 */
#include "base/json_record.h"
#include "engine/settings.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/api/campaign_api.h"
#include "rewards/core/api/onboarding_api.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/util/image_downloader.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using enum OnboardingAPIResponse;

struct Endpoints : testing::Test {
    Endpoints() { FakeLogin().SignIn("GUEST"); }
};

TEST(UserRecord, OnlyExactlyGuestIsAGuest) {
    // A record without authType counts as a guest, while lower-case "guest" and an explicit null
    // both count as a user.
    for (const auto& [json, role] : {std::pair{"{}", Role::GUEST},
                                     {R"({"authType":"guest"})", Role::USER},
                                     {R"({"authType":null})", Role::USER}}) {
        EXPECT_EQ(FromJsonText<User>(json).GetRole(), role) << json;
    }
}

TEST_F(Endpoints, ARefusedRenameKeepsTheName) {
    Await(UserAPI::GetUser());
    EXPECT_TRUE(Await(UserAPI::UpdateUsername("Ada")));
    EXPECT_EQ(Await(UserAPI::GetUserFromBackend())->username, "Ada");
    // Each answer has to count as a refusal: an error status, a success status without a body, a
    // success flag without data, and data that names Bob beside a false flag.
    for (const std::string fault : {"status 500", "status 204", R"(status 200 body {"success":true})",
                                    R"(status 200 body {"success":false,"data":{"username":"Bob"}})"}) {
        SetSwitch("fail " + fault);
        EXPECT_FALSE(Await(UserAPI::UpdateUsername("Bob"))) << fault;
        EXPECT_EQ(UserAPI::fetchedUser->username, "Ada");
    }
    // No success flag is needed when the data is there, and the name kept is the server's "Cy",
    // not the "cy" that was sent.
    SetSwitch(R"(fail status 200 body {"data":{"username":"Cy"}})");
    EXPECT_TRUE(Await(UserAPI::UpdateUsername("cy")));
    EXPECT_EQ(UserAPI::fetchedUser->username, "Cy");
}

TEST_F(Endpoints, AGuestIsMergedByHeadersAlone) {
    const std::string member = NewUserToken("GOOGLE");
    // The refused request makes the first merge return false; the second goes through and leaves
    // one account where guest and member were two.
    SetSwitch("fail refuse nth 1");
    EXPECT_FALSE(Await(UserAPI::MergeGuest(member, "")));
    EXPECT_TRUE(Await(UserAPI::MergeGuest(member, UserAPI::AccessToken())));
    EXPECT_EQ(TheJournal().Requests().at(1).body, "{}");
    EXPECT_EQ(TheServers().accounts.UserCount(), 1);
}

TEST_F(Endpoints, AnalyticsValuesTravelAsTextsInOrder) {
    // Texts follow fixed spellings: 2.5f gives "2.5" and false gives "False". The caller's gameId
    // "other" is replaced by the app's own id but keeps its place in the order.
    AnalyticsManager::LogEvent("spun", {{"amount", 2.5f}, {"gameId", "other"}, {"isPaid", false}, {"count", 5}});
    EXPECT_EQ(TakeErrors("Firebase service is not initialized"), 1);
    Frames(2);
    const auto request = TheJournal().Requests("analytics/create").at(0);
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(request.body, R"({"event":"spun","data":{"amount":"2.5","gameId":"com.halvex.sparkwheel",)"
                            R"("isPaid":"False","count":"5"}})");
}

TEST_F(Endpoints, AnOnboardingTaskIsOpenUntilItIsCompleted) {
    EXPECT_EQ(Await(OnboardingAPI::UpdateTaskMetadataAsync("home", "step 2"))->metadata, "step 2");
    EXPECT_EQ(Await(OnboardingAPI::GetTaskByIdAsync("home")), TASK_NOT_COMPELTED);
    EXPECT_TRUE(Await(OnboardingAPI::CompleteTaskAsync("home"))->isCompleted);
    // Moves past the three seconds for which an answer serves its address; before that, the read
    // could repeat "not completed".
    Time().Advance(3);
    EXPECT_EQ(Await(OnboardingAPI::GetTaskByIdAsync("home")), TASK_COMPLETED);
    EXPECT_EQ(Await(OnboardingAPI::GetTasksAsync())->at(0).metadata, "step 2");

    SetSwitch("fail status 404");
    EXPECT_EQ(Await(OnboardingAPI::GetTaskByIdAsync("other")), TASK_NOT_COMPELTED);
    EXPECT_FALSE(Await(OnboardingAPI::CompleteTaskAsync("other")));
    // The 404 was not kept, so this read reaches the server at once. Data without any task fields
    // counts as completed.
    SetSwitch(R"(fail status 200 body {"data":{}})");
    EXPECT_EQ(Await(OnboardingAPI::GetTaskByIdAsync("other")), TASK_COMPLETED);
}

TEST(EndpointsWithoutAProvider, GiveTheirFailureResults) {
    StartRewards().iLoginProvider.lastSelectedScriptName.clear();
    // The chain goes on to the next call because each one gives nothing. That makes three errors
    // here and a fourth from GetTaskByIdAsync.
    EXPECT_FALSE(Await(OnboardingAPI::GetTasksAsync()) || Await(OnboardingAPI::CompleteTaskAsync("a")) ||
                 Await(OnboardingAPI::UpdateTaskMetadataAsync("a", "b")));
    EXPECT_EQ(Await(OnboardingAPI::GetTaskByIdAsync("a")), TASK_NOT_COMPELTED);
    EXPECT_EQ(TakeErrors("exception: Login provider not found"), 4);

    // Without a provider the campaign call still sends its request, just without the authorization
    // header.
    EXPECT_FALSE(Await(CampaignAPI::GetCampaignProgressAsync()).success);
    EXPECT_FALSE(TheJournal().Requests().at(0).headers.contains("authorization"));
}

TEST_F(Endpoints, CampaignsUseTheProductionHost) {
    StartRewards().serverEnv = ServerEnv::Development;
    // A campaign call that followed the development setting would go to this port and find no
    // items, so at(0) would throw.
    Settings::Set("rewards.development_port", "1");
    const CampaignItem item = Await(CampaignAPI::GetCampaignProgressAsync()).items.at(0);
    EXPECT_EQ(item.tasks.at(0).satsReward, 10);
    EXPECT_THAT(Await(CampaignAPI::CreateTrackingLinkAsync(item.activityId)).value(), testing::HasSubstr("/track/"));
    EXPECT_FALSE(Await(CampaignAPI::CreateTrackingLinkAsync("unknown")));
}

TEST_F(Endpoints, OnlyGoodPicturesFromTheWebAreKept) {
    int callbacks = 0;
    const auto download = [&](const std::string& url) {
        return Await(ImageDownloader::DownloadIconImage(url, [&](const auto&) { ++callbacks; }));
    };
    const std::string url = ServeFile("icon.png", "<html>not yet</html>");
    // An HTML body under a picture's name, an absent file and an empty address all give nothing.
    // The first failure is not remembered, as the same address works below.
    EXPECT_FALSE(download(url) || download(url + "x") || download(""));

    ServeFile("icon.png", Texture(3, 2).EncodePng());
    EXPECT_FALSE(download("file://" + (TheServers().filesFolder / "icon.png").string()));
    const auto picture = download(url);
    EXPECT_EQ(picture->texture->Width(), 3);
    EXPECT_EQ(download(url), picture);
    // Six downloads were asked for, and the callback ran for the two that gave a picture, the kept
    // one included.
    EXPECT_EQ(callbacks, 2);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
