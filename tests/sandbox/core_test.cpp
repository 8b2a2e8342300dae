/*
 * Checks the sandbox itself: how switch lines are parsed, how settings reach it at the start, what
 * happens when its port is taken, what survives a restart and what the journal shows. Most checks
 * go through test::StartSandbox(), while the port test builds its own Sandbox objects because it
 * needs a second one next to the first. Settings are written before the sandbox that should obey
 * them is started.
 */
#include "base/files.h"
#include "engine/settings.h"
#include "sandbox/wire.h"

namespace sw::Sandbox {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Switches, BadWordsAreExplainedAndChangeNothing) {
    Switches& switches = test::StartSandbox().switches;
    const std::pair<const char*, const char*> cases[] = {
        {"", "the name of a sandbox switch"},
        {"ofline on", "no switch \"ofline\". It has: "},
        {"offline", "expected on or off"},
        {"offline on now", "unexpected \"now\""},
        {"allowance -1", "expected a number, not \"-1\""},
        {"region mars", "Usage: region supported|unsupported"},
        {"fail status 99", "from 200 to 599"},
        {"fail slowly", "\"slowly\" is no fault"},
        {"fail hang nth 0", "expected a count"},
        {"grant 5 euros", "\"euros\" is no currency"},
    };
    // Each line has to throw an ArgumentError whose message contains the given fragment, so the
    // player is told which word or which rule was the trouble.
    for (const auto& [line, message] : cases) {
        EXPECT_THAT([&] { switches.Set(line); }, ThrowsMessage<ArgumentError>(HasSubstr(message))) << line;
    }
    // The line "offline on now" begins as a valid one, so an unchanged flag shows that a line is
    // checked to its end before anything is set.
    EXPECT_FALSE(switches.Flag("offline"));
    EXPECT_EQ(switches.Text("region"), "supported");
}

TEST(Sandbox, SettingsSetSwitchesAndEveryHostFollowsThePort) {
    // A setting named sandbox. plus a switch name works like typing that switch with the value as
    // its words. The rule's path is matched as a part, so /challenge hits /api/v1/challenge.
    Settings::Set("sandbox.allowance", "25");
    Settings::Set("sandbox.fail", "status 502 path /challenge");

    EXPECT_EQ(test::StartSandbox().switches.Number("allowance"), 25);
    EXPECT_EQ(Client().Status("/api/v1/challenge"), 502);
    EXPECT_EQ(Settings::Get("rewards.production_url"), test::TheServers().Url() + "/");
    EXPECT_EQ(Settings::GetInt("rewards.development_port"), test::TheServers().Port());
}

TEST(Sandbox, APortInUseIsRefusedAndSeparateServersAreNotStarted) {
    test::StartSandbox();
    EXPECT_THAT([] { Sandbox().Start(); }, ThrowsMessage<IoError>(HasSubstr("cannot listen on 127.0.0.1:")));

    Settings::Set("servers.in_process", "false");
    Settings::Set("servers.port", "0");
    // Starts although the first sandbox still holds its port, because no servers run in this
    // process. Asking for them is then an error.
    Sandbox withoutServers;
    withoutServers.Start();
    EXPECT_THROW(withoutServers.GetServers(), InvalidOperationError);
    EXPECT_EQ(Settings::Get("payment.api_url"), "http://127.0.0.1:3000");
}

TEST(Sandbox, AccountsSatsAndStandInStateOutliveARestart) {
    test::Launch([] {
        Client client;
        client.Reward(client.LoginAsPaymentGuest(), 8);
        test::StartSandbox().state.Set("test.token", client.token);
    });
    // The second launch knows the player only through the stored token. Signing up again returns
    // the account that is already linked, so both ids have to agree.
    test::Launch([] {
        const Client client{test::StartSandbox().state.Get("test.token")};
        EXPECT_EQ(client.Balance(), 8);
        EXPECT_EQ(client.Me()["zbdRewardId"], client.SignUp());
    });
}

TEST(StandInState, KeepsIdsAndSetsADamagedFileAside) {
    test::StartEngine();
    const auto file = test::DataFolder() / "state.json";
    const std::string id = StandInState(file).StableId("device");
    // A separate object on the same file can know the id only from the disk.
    EXPECT_EQ(StandInState(file).StableId("device"), id);

    WriteFileAtomically(file, "[1");
    // The cut-off JSON counts as an empty state, so Get returns its fallback. The old content
    // stays readable beside it under the added .damaged ending, and one error is logged.
    EXPECT_EQ(StandInState(file).Get("device", "none"), "none");
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), "[1");
    EXPECT_EQ(test::TakeErrors("damaged"), 1);
}

TEST(Journal, LinesHideSecretsWhileEntriesKeepThem) {
    const Client client;
    test::StartSandbox();
    const std::string account = client.SignUp();
    client.Summary(account);
    client.Reward(account, 3);

    EXPECT_THAT(test::TheJournal().RequestLines("/rewards/"),
                testing::ElementsAre("POST /api/v2/rewards/signup 200", "GET /api/v2/rewards/users/***/summary 200",
                                     "POST /api/v1/rewards/limited-achievement/reward 200"));
    // The summary line above shows the account in its path as ***, while the stored entry keeps
    // the full body for tests to inspect.
    EXPECT_THAT(test::TheJournal().Requests().back().body, HasSubstr(account));
}

}  // namespace
}  // namespace sw::Sandbox
