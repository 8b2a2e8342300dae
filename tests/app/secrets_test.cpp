// With every debug switch on, the log and the game's own files hold no secret of the player.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/log/engine_log.h"
#include "engine/storage/folders.h"
#include "rewards/accounts/login/third_web_api.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/api/user_api.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/app/game_run.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::TestPlayer;

/// A copy of a packaged file, changed, where it hides the original.
void Override(const std::filesystem::path& folder, const std::string& file, std::string_view from,
              std::string_view to) {
    // The text to change must be there. Otherwise a reworded asset would leave its switch off, and
    // the test would pass without having tried anything.
    const std::string packaged = ReadFile(Folders::Packaged() / file);
    ASSERT_TRUE(packaged.contains(from)) << file;
    std::filesystem::create_directories((folder / file).parent_path());
    WriteFileAtomically(folder / file, Replace(packaged, from, to));
}

void TurnOnEveryDebugSwitch() {
    const auto folder = test::DataFolder().parent_path() / "debug_assets";
    Override(folder, "TindraWeb3Settings.xml", R"(debugMode="false")", R"(debugMode="true")");
    Override(folder, "rewards/accounts.xml", "<ZBDController ", R"(<ZBDController debug="true" )");
    Override(folder, "Core/config.json", R"("debugMode": false)", R"("debugMode": true)");
    // The copies keep their relative paths, by which they stand in for the packaged files. They
    // have to be written before the game starts and reads its settings.
    Resources::AddFolder(folder);
}

// The parameter is the player's region, which decides the way to cash out and so which secrets
// arise: a sign-in in a supported region, a link to a wallet app in an unsupported one.
class Secrets : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Regions, Secrets, testing::Values("supported", "unsupported"));

TEST_P(Secrets, AreNeitherLoggedNorStoredWithEveryDebugSwitchOn) {
    const std::string region = GetParam();
    // Kept beside the data folder and not in it, or the search below would find the secrets in the
    // test's own notes.
    const auto found = test::DataFolder().parent_path() / "secrets.json";
    test::Launch([&] {
        Folders::Use(test::DataFolder());
        TurnOnEveryDebugSwitch();
        std::string logged;
        const Tracked life;
        // Listening starts before the player is made, so that the lines of the game's start are
        // searched too.
        EngineLog::lineLogged.Subscribe(&life, [&logged](const LogLine& line) { logged += line.text + "\n"; });
        TestPlayer player({"sandbox.region=" + region, "app.development_build=true", "tester.qa=true"});
        player.Do("rounds 3 greedy");
        player.Grant("20 sats");
        std::vector<std::string> secrets{TindraWeb3SDK::UserAPI::AccessToken()};
        if (region == "supported") {
            secrets.push_back(ZBD::Utils::GetUserDetailsId());
            player.Do(R"(tap RewardsButton
                      wait 1
                      tap OpenProfile
                      await LoginGoogle
                      tap LoginGoogle
                      await BrowserSignIn)");
            // Read while the sign-in page is open, before the tap that completes the sign-in.
            secrets.push_back(TindraWeb3SDK::ThirdWebAPI::LastVerifier().value().code);
            player.Do("tap BrowserSignIn\nawait \"Login Success\"\ntap FirstButton\nwait 1");
            // The token is taken again after the sign-in, so that both the earlier one and the
            // member's are searched for.
            secrets.push_back(TindraWeb3SDK::UserAPI::AccessToken());
        } else {
            player.Do("tap RewardsButton\nwait 1\ntap Withdraw\nawait WalletAppClaim");
            secrets.push_back(player.GetSandbox().GetServers().cashOuts.OpenLink());
            player.Do("tap WalletAppClaim\nwait 1\ntap WalletAppClose\nwait 1");
        }
        // Some more play with all secrets in use, so that later lines are covered as well.
        player.Do("back\nrounds 1");
        for (const std::string& secret : secrets) {
            // A short value could turn up by chance, and an empty one is contained in every text.
            ASSERT_GE(secret.size(), 8U);
            EXPECT_FALSE(logged.contains(secret)) << "A secret was logged: " << secret;
        }
        // Proves that the debug lines were really heard; without them the absence of secrets would
        // mean nothing.
        EXPECT_THAT(logged, testing::HasSubstr("ZBD: "));
        WriteFileAtomically(found, Json(secrets).dump());
    });

    std::string stored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::DataFolder())) {
        // The sandbox keeps its own state in this subfolder. It plays the servers, which have to
        // know the secrets, so it is left out.
        const bool isOutsideWorld = *entry.path().lexically_relative(test::DataFolder()).begin() == "sandbox";
        if (entry.is_regular_file() && !isOutsideWorld) stored += ReadFile(entry.path());
    }
    // The log is among the files read, debug lines included, so the search covers it.
    EXPECT_THAT(stored, testing::HasSubstr("ZBD: "));
    for (const std::string& secret : Json::parse(ReadFile(found)).get<std::vector<std::string>>()) {
        EXPECT_FALSE(stored.contains(secret)) << "A secret is readable in the data folder: " << secret;
    }
}

}  // namespace
}  // namespace sw
