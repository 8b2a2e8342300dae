/*
 * Checks the platform's side of the sandbox: errors, names, play sessions, events, onboarding
 * tasks, campaign links and the file server. Requests go through a Client with the token of a
 * fresh user, so the tests start from an empty record, and a Client without a token stands for
 * somebody who is not signed in.
 */
#include "sandbox/wire.h"

namespace sw::Sandbox {
namespace {

using testing::ElementsAre;

TEST(Platform, ABadTokenBodyOrPathGetsAJsonError) {
    const Client client{test::NewUserToken()};
    // Prepares a proper request with a valid token and swaps the body alone, so that broken JSON
    // can be sent and the refusal is due to the body.
    const auto post = [&](const std::string& body) {
        HttpRequest request = client.Prepare("/api/web3/username", Json::object());
        request.body = body;
        return request;
    };
    // Bad tokens, paths, queries and bodies in turn. The 100,000 nested arrays are well-formed
    // JSON, so their refusal is about depth: parsing them by plain recursion could exhaust the
    // stack.
    const std::pair<HttpRequest, int> cases[] = {
        {Client().Prepare("/api/web3/authenticate"), 401},
        {Client{"' OR 1=1 --"}.Prepare("/api/web3/authenticate"), 401},
        {client.Prepare("/api/web3/nothing"), 404},
        {client.Prepare("/api/web3/%0A%FF"), 404},
        {client.Prepare("/api/web3/username"), 404},
        {client.Prepare("/api/web3/me?gameId=another"), 400},
        {client.Prepare("/api/web3/currency/balance?currencyId=SATS"), 400},
        {post("{"), 400},
        {post(std::string(100'000, '[') + std::string(100'000, ']')), 400},
        {post(R"({"name": "Ann"})"), 400},
        {post(R"({"username": 5})"), 400},
    };
    for (const auto& [request, status] : cases) {
        const HttpResponse response = test::Await(Http::Send(request));
        EXPECT_EQ(response.status, status) << request.url;
        // The error has to parse as JSON too, even for the path that holds a line break and the
        // byte FF, which is not valid UTF-8.
        EXPECT_TRUE(Json::parse(response.body)["error"].is_string()) << request.url;
    }
}

TEST(Platform, KeepsNamesSessionsAndEvents) {
    const Client client{test::NewUserToken()};
    // The quotes and the SQL in the name have to be stored as plain text, and the accented letter
    // has to come back unchanged.
    const std::string name = "Zoë'); DROP TABLE users; --";
    EXPECT_EQ(client.Data("/api/web3/username", {{"username", name}})["username"], name);
    EXPECT_EQ(client.Me()["username"], name);

    client.Ask("/api/web3/consumer-score/play-session", {{"gameId", gameId}});
    Json game = client.Ask("/api/web3/games/game?gameId=" + gameId);
    // One play session adds one to the third currency in the list.
    EXPECT_EQ(game["web3CurrencyBalance"][2]["balance"], 1);
    EXPECT_EQ(client.Data("/api/web3/games/user/games"), Json::array({game}));

    client.Ask("/api/web3/analytics/create", {{"event", "spun"}, {"data", {{"amount", "5"}, {"gameId", gameId}}}});
    // The event's amount appears in the line, while its gameId is left out.
    EXPECT_THAT(test::TheJournal().CallLines("platform"), ElementsAre("platform.event spun amount=5"));
}

TEST(Onboarding, CompletionAndMetadataArePerUser) {
    const Client client{test::NewUserToken()};
    const std::string onboarding = "/api/web3/onboarding/";
    EXPECT_EQ(client.Data(onboarding + "setMetadata", {{"taskId", "tour"}, {"metadata", "step 2"}})["metadata"],
              "step 2");
    // Setting metadata does not make the task count as completed: it is answered with 404 until
    // the complete call, and the metadata is still there afterwards.
    EXPECT_EQ(client.Send(onboarding + "task/tour").status, 404);
    EXPECT_EQ(client.Data(onboarding + "complete", {{"taskId", "tour"}})["isCompleted"], true);
    EXPECT_EQ(client.Data(onboarding + "task/tour")["isCompleted"], true);

    Json tasks = client.Data(onboarding + "tasks");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]["metadata"], "step 2");
    // The test clock fixes the time down to the second, so only the milliseconds are left open.
    EXPECT_THAT(tasks[0]["completedAt"].get<std::string>(), testing::MatchesRegex("2026-01-15T12:00:00\\.[0-9]{3}Z"));
    EXPECT_EQ(Client{test::NewUserToken()}.Send(onboarding + "task/tour").status, 404);
}

TEST(Campaign, EachTaskPaysOnce) {
    const Client client{test::NewUserToken()};
    // Asks the server again at each call, so the checks see the state after the latest visit.
    const auto activity = [&] { return client.Ask("/api/web3/app-tracking/activity/progress")["items"][0]; };
    const std::string link = client.Ask("/api/web3/app-tracking/activity/link-code",
                                        {{"activityId", activity()["activityId"]}, {"gameId", ""}})["trackingLink"];
    // The link is opened without a token, so the link itself has to tell whose visit it is.
    Client().Send(link);
    EXPECT_EQ(activity()["tasks"][0]["completed"], true);
    EXPECT_EQ(activity()["tasks"][1]["completed"], false);
    // Four more visits after the first. A balance above 50 would mean that a finished task was
    // paid again.
    for (int visit = 0; visit < 4; ++visit) Client().Send(link);
    EXPECT_EQ(client.Balance(), 50);
}

TEST(FileServer, ServesBareTypesAndNothingOutsideItsFolder) {
    const std::string film(3'000'000, 'f');
    const HttpResponse response = Client().Send(test::ServeFile("ads/film.mp4", film));
    // Compared with == inside EXPECT_TRUE so that a failure does not print two bodies of three
    // million bytes.
    EXPECT_TRUE(response.body == film);
    EXPECT_EQ(response.headers.Find("Content-Type"), "video/mp4");
    // The type stands alone, without a charset added to it, even for a text format.
    EXPECT_EQ(Client().Send(test::ServeFile("page.html", "<p>")).headers.Find("Content-Type"), "text/html");

    EXPECT_EQ(Client().Status("/files/ads"), 404);
    // An encoded slash becomes a real one when decoded, so ..%2F would climb out of the folder,
    // and the double slash would turn the rest into an absolute path. These are refused with 400,
    // while the plain folder above is just not found.
    for (const char* path : {"/files/..%2Fledger.db", "/files//etc/passwd", "/pictures/..%2Fart/icons/sats.png"}) {
        EXPECT_EQ(Client().Status(path), 400) << path;
    }
}

}  // namespace
}  // namespace sw::Sandbox
