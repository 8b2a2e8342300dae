/*
 * Follows a player's session from the scene's start to its regular pings, then checks where tokens
 * are kept and how the settings choose a server and an ad tracker. The session tests load a scene
 * with a SessionManager, let time pass and read the pings from the journal. The token tests use
 * separate launches or direct calls to see which token is read back. The settings tests change one
 * value at a time and ask again, so an earlier answer must not stick.
 */
#include "base/files.h"
#include "base/type_registry.h"
#include "engine/settings.h"
#include "rewards/core/api/games_api.h"
#include "rewards/core/api/session_tracker_api.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/session/session_manager.h"
#include "rewards/core/util/encryption.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::UnorderedElementsAre;

constexpr auto session = R"(<Object name="Session"><SessionManager/></Object>)";
// Journal lines end with the status, so comparing them also checks that the server accepted the
// request.
constexpr auto gameRequest = "GET /api/web3/games/game?gameId=com.halvex.sparkwheel 200";
constexpr auto pingRequest = "POST /api/web3/consumer-score/play-session 200";

std::size_t Pings() {
    return TheJournal().Requests("play-session").size();
}

TEST(Session, AReturningPlayerPingsEveryTwoMinutesWhateverTheAnswer) {
    FakeLoginProvider& login = FakeLogin();
    login.SignIn();
    // The provider knows the player but is not ready. The session has to initialize it, which
    // happens between 0.9 and 1.2 seconds after loading.
    login.isInitialized = false;
    LoadScene(session);
    Seconds(0.9);
    EXPECT_FALSE(login.isInitialized);
    Seconds(0.3);
    EXPECT_TRUE(login.isInitialized && TindraWeb3Settings::AdTracker().IsInitialized());
    EXPECT_THAT(TheJournal().RequestLines(), UnorderedElementsAre(gameRequest, pingRequest));
    EXPECT_EQ(TheJournal().Requests("play-session").at(0).body, R"({"gameId":"com.halvex.sparkwheel"})");

    // Loading the scene again must leave one SessionManager and one ping loop, and must not fetch
    // the game a second time.
    LoadScene(session);
    SetSwitch("fail status 500");
    Seconds(241);
    const auto pings = TheJournal().Requests("play-session");
    // One ping came at the start, the others 120 and 240 seconds after it. A failing answer
    // neither stops the loop nor shortens the pause, and a second loop would add pings.
    ASSERT_EQ(pings.size(), 3u);
    EXPECT_NEAR(pings[2].time - pings[1].time, 120, 0.1);
    EXPECT_EQ(TheJournal().Requests("games/game").size(), 1u);
    EXPECT_EQ(Scenes::FindComponents<SessionManager>().size(), 1u);
}

TEST(Session, WithoutAUserItWaitsForTheLogin) {
    FakeLogin();
    LoadScene(session);
    Seconds(3);
    EXPECT_TRUE(TheJournal().Requests().empty());
    // Registering with the fake provider makes no request of its own, so the journal then holds
    // just the two that the login sets off.
    EXPECT_TRUE(Await(UserAPI::RegisterGuest()));
    Frames(2);
    EXPECT_THAT(TheJournal().RequestLines(), UnorderedElementsAre(gameRequest, pingRequest));
    EXPECT_EQ(Await(GamesAPI::GetAllGames())->data.at(0).web3CurrencyBalance.at(1).linkedWeb3Currency->id,
              CurrencyIdText(CurrencyId::ORV));

    SetSwitch("offline on");
    // Lets the kept game answer expire; otherwise the call could succeed while offline.
    Time().Advance(3);
    EXPECT_FALSE(Await(GamesAPI::GetGameData()));
    EXPECT_EQ(TakeErrors("Error getting game data: "), 1);
}

TEST(Session, ARestartedTrackerRunsOneLoopAndOutlivesAThrow) {
    FakeLogin().SignIn();
    SessionTrackerAPI::StartSessionTracker();
    SessionTrackerAPI::StopSessionTracker();
    const std::string token = UserAPI::AccessToken();
    // A line break cannot stand in a header, so the first ping of the restarted loop throws. The
    // good token is back before the next round.
    UserAPI::SetAccessToken("no\nheader");
    SessionTrackerAPI::StartSessionTracker();
    SessionTrackerAPI::StartSessionTracker();
    UserAPI::SetAccessToken(token);
    Seconds(121);
    // One error means that the second start did not begin a loop of its own. The two pings are the
    // one from the very first start and the one 120 seconds after the restart.
    EXPECT_EQ(TakeErrors("[SESSION TRACKER]"), 1);
    EXPECT_EQ(Pings(), 2u);

    SessionTrackerAPI::StopSessionTracker();
    Seconds(121);
    EXPECT_EQ(Pings(), 2u);
}

TEST(TokenStore, TheTokenSurvivesARestartAndIsInNoFile) {
    const std::string token = "a-token-that-must-stay-secret";
    Launch([&] {
        StartRewards();
        UserAPI::SetAccessToken(token);
    });
    // The second launch sets no token, so the one it sends must come from storage. The server does
    // not know it, hence the failed authentication.
    Launch([&] {
        FakeLogin();
        // Debug mode logs the request in detail before the files are searched.
        StartRewards().debugMode = true;
        Await(UserAPI::GetUserFromBackend());
        EXPECT_EQ(TheJournal().Requests().at(0).headers.at("authorization"), "Bearer " + token);
        EXPECT_EQ(TakeErrors("authenticate Failed"), 1);
    });
    std::string stored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        if (entry.is_regular_file()) stored += ReadFile(entry.path());
    }
    // Finding a known text first shows that the search read real files; with an empty folder the
    // check after it would pass without meaning.
    EXPECT_TRUE(stored.contains("f8b68f9b34da5e97c98e3de9f03430aed27e1c3a89291cd1e40587cf090890fc"));
    EXPECT_FALSE(stored.contains(token));
}

TEST(TokenStore, TheWalletTokenComesFirstAndIsNeverCleared) {
    StartRewards();
    EXPECT_EQ(UserAPI::AccessToken(), "");
    // While no wallet token is stored, the value under "accessToken" is the one returned.
    Encryption::SetString("accessToken", "old");
    EXPECT_EQ(UserAPI::AccessToken(), "old");
    // This call also fills the wallet token, as the next line shows. Empty texts given to either
    // setter later do not remove it.
    UserAPI::SetAccessToken("first");
    EXPECT_EQ(UserAPI::TwToken(), "first");
    UserAPI::SetTwToken("second");
    UserAPI::SetAccessToken("");
    UserAPI::SetTwToken("");
    EXPECT_EQ(UserAPI::AccessToken(), "second");
}

TEST(RewardsSettings, TheEnvironmentChoosesTheServer) {
    TindraWeb3Settings& settings = StartRewards();
    Settings::Set("rewards.production_url", "https://platform.invalid/");
    Settings::Set("rewards.development_port", "3000");
    EXPECT_EQ(TindraWeb3Settings::BaseUrl(), "https://platform.invalid/");
    settings.serverEnv = ServerEnv::Development;
    EXPECT_EQ(TindraWeb3Settings::BaseUrl(), "http://127.0.0.1:3000/");
    // A value beside the two known environments gives an empty address and one logged error, not
    // an exception.
    settings.serverEnv = ServerEnv{2};
    EXPECT_EQ(TindraWeb3Settings::BaseUrl(), "");
    EXPECT_EQ(TakeErrors("No server url for: 2"), 1);
}

TEST(RewardsSettings, AContainerSaysWhyItIsEmptyAndTriesAgain) {
    TindraWeb3Settings& settings = StartRewards();
    TypeRegistry::Global().Add<FakeAdTracker, IAdTracker>();
    // Each name fails at a later stage: none chosen, type unknown, an interface that cannot be
    // created, and a known type whose creation fails. Each gives null with its own message.
    for (const auto& [name, message] : {std::pair{"", "No script selected for IAdTracker."},
                                        {"Nothing", "Could not find type: Nothing."},
                                        {"IAdTracker", "Failed to create instance of IAdTracker"},
                                        {"Network", "Error creating instance of Network: "}}) {
        settings.iAdTracker.lastSelectedScriptName = name;
        EXPECT_EQ(settings.GetInstance<IAdTracker>(), nullptr);
        EXPECT_EQ(CountLogged(message), 1) << message;
        TakeErrors(message);
    }
    settings.iAdTracker.lastSelectedScriptName = "FakeAdTracker";
    // Initializing through one accessor shows through the other, so both must return the same
    // instance.
    settings.GetInstance<IAdTracker>()->Initialize();
    EXPECT_TRUE(TindraWeb3Settings::AdTracker().IsInitialized());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
