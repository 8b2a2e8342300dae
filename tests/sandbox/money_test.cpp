/*
 * Follows money through the sandbox's servers: rewards of the payment service, cash-outs by link,
 * the exchange of ORV into sats, the pending and lost amounts, and payments for advertisements.
 * Each test makes a player of its own, sends the requests a game would send and compares the
 * balances afterwards. The platform counts in whole sats, while the payment service's summary
 * counts in thousandths, so 11 sats appear as 11 in one and as 11000 in the other. Refused
 * requests are mixed in to show that they move nothing.
 */
#include "base/crypto.h"
#include "base/text.h"
#include "engine/backend/image_codec.h"
#include "engine/settings.h"
#include "sandbox/wire.h"

namespace sw::Sandbox {
namespace {

using testing::HasSubstr;

const std::string currency = "/api/web3/currency/";

// Builds the body of a cash-out. The fingerprint is the initialisation vector followed by the
// encrypted text, both in one Base64 string, so the receiver can take the vector off the front.
// The key is a parameter so that a test can encrypt with a different one and be refused.
Json Withdrawal(int sats, const std::string& key = Settings::Get("rewards.request_key")) {
    const std::string iv(aesBlockSize, 'i');
    return {{"currencyId", "1"},
            {"amount", sats},
            {"walletProvider", "tw"},
            {"gameId", gameId},
            {"deviceFingerprint", ToBase64(iv + AesEncrypt("screen:1x1;", key, iv))}};
}

// One body serves the spend, offer, pending, lost and exchange calls, so the tests vary just the
// path and the number.
Json Amount(int amount) {
    return {{"currencyId", "1"}, {"gameId", ""}, {"amount", amount}, {"offerId", "offer"}};
}

TEST(PaymentService, RewardsShowInTheSummaryThePlatformAndTheHistory) {
    Client client;
    const std::string account = client.LoginAsPaymentGuest();
    client.Reward(account, 3);
    EXPECT_TRUE(Json::parse(client.Reward(account, 8).body)["data"][0]["transactionId"].is_string());
    EXPECT_EQ(client.Reward("", 3).status, 400);
    EXPECT_EQ(client.Reward("stranger", 3).status, 404);
    EXPECT_EQ(client.Reward(account, -3).status, 400);

    // The accepted rewards of 3 and 8 sats make 11000 thousandths, and the three refused ones add
    // nothing. Comparing the dumped text also demands an integer, since 11000.0 would not match.
    EXPECT_EQ(client.Summary(account)["limitedAchievement"]["rewardsBalance"].dump(), "11000");
    EXPECT_EQ(client.Balance(), 11);
    Json history = client.Data(currency + "activity?currencyId=1")["transactions"];
    ASSERT_EQ(history.size(), 2u);
    // The history runs from the newest to the oldest, so the 8 sats paid last come first.
    EXPECT_EQ(history[0]["amount"], 8);
    // Fetching and decoding the icon shows that the address in the history leads to a real picture
    // and not just to some answer.
    const std::string icon = client.Send(history[0]["currency"]["imageUrl"]).body;
    EXPECT_EQ(ImageCodec::Decode(icon, 1024).size.x, 256);
}

TEST(PaymentService, PaysARewardsIdempotencyKeyOnceAndSaysSo) {
    Client client;
    const std::string account = client.LoginAsPaymentGuest();
    // Sends a reward under a key of the caller's choice. The request is prepared first and sent by
    // hand so that the header can be added in between.
    const auto reward = [&](const std::string& key, int sats) {
        HttpRequest request = client.Prepare("/api/v1/rewards/limited-achievement/reward",
                                             {{"rewardsUserId", account}, {"amount", sats}});
        request.headers.Set("Idempotency-Key", key);
        return test::Await(Http::Send(std::move(request)));
    };
    const HttpResponse first = reward("k1", 5);
    EXPECT_EQ(first.headers.Find("Idempotency-Keys"), "reward");
    // A repeat with the same key and amount gets the first answer again, word for word, and pays
    // nothing. The same key with another amount is refused. So k1 and k2 pay 5 each, which makes
    // the 10 below.
    EXPECT_EQ(reward("k1", 5).body, first.body);
    EXPECT_EQ(reward("k1", 6).status, 422);
    reward("k2", 5);
    EXPECT_EQ(client.Balance(), 10);

    // Without the switch the key is ignored, and the answers do not offer it.
    test::SetSwitch("payment_request_ids off");
    const HttpResponse ignored = reward("k1", 5);
    EXPECT_FALSE(ignored.headers.Find("Idempotency-Keys"));
    // With the switch off, k1 pays a second time: 10 + 5 = 15.
    EXPECT_EQ(client.Balance(), 15);

    // Either way each line of history keeps the key of the request that made it, and a gift has none.
    test::SetSwitch("grant 1 sats");
    std::vector<Json> keys;
    for (const Json& entry : client.Data(currency + "activity?currencyId=1")["transactions"]) {
        // An entry without a key yields null here, which keeps its place in the list.
        keys.push_back(entry["metadata"].value("idempotencyKey", Json()));
    }
    // From the newest to the oldest: the gift, the k1 paid with the switch off, k2 and the first
    // k1. The replayed and the refused request have left no line.
    EXPECT_EQ(Json(keys), Json::parse(R"([null, "k1", "k2", "k1"])"));
}

TEST(PaymentService, ItsPageLinksAnAccountAndWithdraws) {
    Client client;
    const std::string account = client.LoginAsPaymentGuest();
    const std::string path = "/api/v1/rewards/users/" + account;
    client.Reward(account, 30);
    EXPECT_EQ(client.Summary(account)["user"]["username"], "");
    EXPECT_EQ(client.Data(path + "/link", {{"username", "ann"}})["user"]["username"], "ann");

    // One sat more than the 30 that were paid. The refusal must leave them all in place for the
    // withdrawal that follows.
    EXPECT_EQ(client.Status(path + "/withdraw", {{"amount", 31}}), 400);
    Json after = client.Data(path + "/withdraw", {{"amount", 25}})["limitedAchievement"];
    // In thousandths, 30000 - 25000 leaves 5000. What was earned in all stays at 30000, because a
    // withdrawal does not undo earnings, and the remaining limit plus the 25000 withdrawn makes
    // 1000000.
    EXPECT_EQ(after["rewardsBalance"], 5000);
    EXPECT_EQ(after["allTimeEarnings"], 30000);
    EXPECT_EQ(after["withdrawalLimit"], 975000);
}

TEST(PaymentService, ObeysRegionAndMaintenanceAndChecksTheApp) {
    const Client client{test::NewUserToken()};
    const std::string path = "/api/v1/rewards/apps/" + Settings::Get("payment.app_id") + "/supported";
    EXPECT_EQ(client.Data(path)["isSupported"], true);
    // The same address asked for without the headers that the client adds is refused, so even the
    // question about the region needs them.
    EXPECT_EQ(test::Await(Http::Send({.url = test::TheServers().Url() + path})).status, 401);
    test::SetSwitch("region unsupported");
    EXPECT_EQ(client.Data(path)["isSupported"], false);
    EXPECT_EQ(client.Status("/api/v2/rewards/signup", Json::object()), 403);
    test::SetSwitch("maintenance on");
    EXPECT_EQ(client.Status(path), 503);
    // The payment service answers 503 during maintenance, but the platform still works and reports
    // the payment side as unsupported instead of handing on the error.
    EXPECT_EQ(client.Data(currency + "zbd/supported")["isSupported"], false);
}

TEST(CashOut, ALinkPaysOnceWhenClaimedAndWithinTheDaysAllowance) {
    const Client client{test::NewUserToken()};
    test::SetSwitch("grant 120 sats");
    test::SetSwitch("allowance 100");
    // The balance of 120 sats would cover 101, so it is the allowance of 100 that refuses this
    // one.
    EXPECT_THAT(ToLower(client.Send(currency + "withdraw", Withdrawal(101)).body),
                HasSubstr("you must have an remaining allowance"));
    // The amount is within the allowance here, so the refusal is due to the fingerprint, which was
    // encrypted with another key.
    EXPECT_EQ(client.Status(currency + "withdraw", Withdrawal(100, std::string(aesKeySize, ' '))), 400);

    Json payout = client.Data(currency + "withdraw", Withdrawal(100));
    const std::string qrCode = Replace(payout["qrCode"].get<std::string>(), "data:image/png;base64,", "");
    EXPECT_GT(ImageCodec::Decode(FromBase64(qrCode), 1024).size.x, 100);
    const std::string secondLink = client.Data(
        currency + "withdraw", {{"currencyId", "1"}, {"walletProvider", "tw"}, {"amount", 20}})["data"]["lnurl"];
    // Making a link takes nothing off: with links for 100 and 20 sats open, the balance is still
    // 120. The money leaves when a link is claimed.
    EXPECT_EQ(client.Balance(), 120);

    // The link's own scheme is swapped for http: so that the test can ask for the offer as a
    // wallet would. The offer counts in thousandths, so 100 sats are 100000.
    Json offer = Client().Ask(Replace(payout["lnurl"].get<std::string>(), "lnurlw:", "http:"));
    EXPECT_EQ(offer["maxWithdrawable"], 100000);
    const std::string claim = offer["callback"].get<std::string>() + "?k1=" + offer["k1"].get<std::string>();
    EXPECT_EQ(Client().Status(claim), 200);
    EXPECT_EQ(Client().Status(claim), 404);
    // The allowance counts again at the claim. The first link has used 100 of 100, so the second
    // is refused although 20 sats are still there to pay it.
    EXPECT_THROW(test::TheServers().cashOuts.Claim(secondLink), Refusal);
    EXPECT_EQ(client.Balance(), 20);
    EXPECT_EQ(client.Data(currency + "withdraw/limit")["limitLeft"], 0);

    test::Time().Advance(24 * 3600);
    // A day later the allowance is whole again, and the claim switch takes the link that is still
    // open: 20 - 20 = 0 sats remain, and 100 - 20 = 80 of the allowance.
    test::SetSwitch("claim");
    EXPECT_EQ(client.Balance(), 0);
    EXPECT_EQ(client.Data(currency + "withdraw/limit")["limitLeft"], 80);
}

TEST(Exchange, PaysALinkedPlayerIntoThePaymentAccountOrChangesNothing) {
    Client client;
    const std::string account = client.LoginAsPaymentGuest();
    test::SetSwitch("grant 50 orv");
    EXPECT_EQ(client.Data(currency + "exchange/rate")["rate"], 2);
    EXPECT_EQ(client.Ask(currency + "exchange", Amount(60))["error"], "Not enough ORV");
    // At a rate of 2, 10 ORV become 20 sats. The refused 60 changed nothing, so 50 - 10 = 40 ORV
    // are left, and the payment account shows 20000 thousandths.
    EXPECT_EQ(client.Data(currency + "exchange", Amount(10)).dump(), R"({"satsAmount":20})");

    EXPECT_EQ(client.Balance("2"), 40);
    EXPECT_EQ(client.Summary(account)["limitedAchievement"]["rewardsBalance"], 20000);
    EXPECT_EQ(client.Data(currency + "activity?currencyId=1")["transactions"][0]["type"], "CONVERT");
}

TEST(Currency, PendingAndLostAmountsMoveButNeverGoBelowZero) {
    const Client client{test::NewUserToken()};
    struct Step {
        const char* path;
        int amount;
        bool succeeds;
        int balance, pending, lost;
    };
    // Each step builds on the one before: path, amount, whether it succeeds, then the balance,
    // pending and lost amounts after it. A refused step repeats the previous three numbers. Giving
    // 3 of the 5 pending sats turns 6, 5, 0 into 9, 2, 0. The paths that begin with a slash
    // produce a double slash in the address, which the server has to accept.
    const Step steps[] = {
        {"spend", 1, false, 0, 0, 0},          {"offer", 10, true, 10, 0, 0},
        {"spend", 4, true, 6, 0, 0},           {"spend", -4, false, 6, 0, 0},
        {"pending", 5, true, 6, 5, 0},         {"/pending/check", 5, true, 6, 5, 0},
        {"/pending/check", 6, false, 6, 5, 0}, {"pending/give", 6, false, 6, 5, 0},
        {"pending/give", 3, true, 9, 2, 0},    {"lost", 7, true, 9, 2, 7},
        {"lost/redeem", 8, false, 9, 2, 7},    {"lost/redeem", 7, true, 16, 2, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path + (" " + std::to_string(step.amount)));
        EXPECT_EQ(Json::parse(client.Send(currency + step.path, Amount(step.amount)).body)["success"], step.succeeds);
        Json record = client.Data(currency + "balance?currencyId=1");
        EXPECT_EQ(Json({record["balance"], record["pending"], record["lost"]}),
                  Json({step.balance, step.pending, step.lost}));
    }
}

TEST(Currency, WhatALinkedClientSendsItselfIsNotPaidByThePlatformToo) {
    Client client;
    client.LoginAsPaymentGuest();
    client.Ask(currency + "lost", Amount(7));
    client.Ask(currency + "lost/redeem", Amount(7));

    Servers& servers = test::TheServers();
    servers.ledger.Add(servers.accounts.Player(), Currency::Sats, Pot::Old, 5);
    servers.ledger.Add(servers.accounts.Player(), Currency::Sats, Pot::OldOfGame, 6);
    EXPECT_EQ(client.Ask(currency + "old-balance")["balance"], 5);
    client.Ask(currency + "old-balance/transferred", {{"currencyId", "1"}});
    EXPECT_EQ(client.Ask(currency + "old-balance")["balance"], 0);
    // Marking the old balance as transferred empties the general pot and leaves the pot of the
    // single game, which is asked for by its id.
    EXPECT_EQ(client.Ask(currency + "old-balance?game-id=" + gameId)["balance"], 6);
    // The 7 redeemed and the 5 transferred sats were closed without being credited, because a
    // linked client sends such amounts itself. Any other result would mean paying twice.
    EXPECT_EQ(client.Balance(), 0);
}

TEST(Advertisements, ATokenPaysItsOwnerOnce) {
    const Client client{test::NewUserToken()};
    const Json token =
        client.Data("/api/web3/advertisements/token", {{"adType", "rewarded"}, {"gameId", gameId}})["token"];
    const Json report{{"revenue", 0.02f}, {"token", token}, {"gameId", gameId}};
    // Another player's report is refused without using the token up, so its owner can still be
    // paid by the next request. After that the token is spent, and the balance stays at 2 ORV.
    EXPECT_EQ(Client{test::NewUserToken()}.Status("/api/web3/advertisements/verify", report), 400);
    EXPECT_EQ(client.Data("/api/web3/advertisements/verify", report)["rewardedAmount"], 2);
    EXPECT_EQ(client.Status("/api/web3/advertisements/verify", report), 400);
    EXPECT_EQ(client.Balance("2"), 2);
}

}  // namespace
}  // namespace sw::Sandbox
