/*
 * Builds the object that all the routes work on. The constructor opens the ledger, lets each group
 * of routes add what it needs, declares the commands and starts the host last. A request then goes
 * from HttpHost to the router, which gets this object along with it, so handlers share one
 * database, ledger and set of accounts. The commands use the same members without a request.
 */
#include "sandbox/servers/servers.h"

#include <fmt/format.h>

#include "base/error.h"
#include "sandbox/core/switches.h"
#include "sandbox/servers/http_host.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {

// The match is exact, so "Sats" is refused with an ArgumentError.
Currency CurrencyNamed(const std::string& name) {
    if (name == "sats") return Currency::Sats;
    if (name == "orv") return Currency::Orv;
    if (name == "points") return Currency::Points;
    throw ArgumentError(fmt::format("\"{}\" is no currency", name));
}

namespace {

void AddAllRoutes(Servers& servers) {
    // Lives until the function ends, so the tables that the groups define are written together. It
    // needs its name: an unnamed object would be destroyed at once.
    const Transaction schemaInOneWrite(servers.db);
    AddLoginRoutes(servers);
    AddUserRoutes(servers);
    AddGameRoutes(servers);
    AddOnboardingRoutes(servers);
    AddCampaignRoutes(servers);
    AddCurrencyRoutes(servers);
    AddPayoutRoutes(servers);
    AddSpinWheelRoutes(servers);
    AddJarRoutes(servers);
    AddChestDropRoutes(servers);
    AddFeaturedGamesRoutes(servers);
    AddOfferwallRoutes(servers);
    AddAdvertisementRoutes(servers);
    AddPaymentRoutes(servers);
    AddWalletAuthRoutes(servers);
    AddBrowserLoginRoutes(servers);
    AddFileRoutes(servers);
    AddReferralRoutes(servers);
    AddDailyRewardsRoutes(servers);
    AddConsumerScoreRoutes(servers);
    AddCrossPromoRoutes(servers);
    AddRewardedVideoRoutes(servers);
}

}  // namespace

Servers::Servers(const std::filesystem::path& folder, int port, Switches& switches, Faults& faults, Journal& journal)
    : filesFolder(folder / "files"), switches(switches), journal(journal), db(folder / "ledger.db") {
    AddAllRoutes(*this);
    DeclareCommands();
    const auto answer = [this](const Request& request) { return routes.Answer(*this, request); };
    // Requests can come in as soon as the host exists, so the routes and tables must be ready by
    // now. The host is also the class's last member and is thus destroyed first, while the
    // database and routes that its requests use are still there.
    host = std::make_unique<HttpHost>(port, answer, faults, journal);
}

// Defined here because the header only declares HttpHost, and unique_ptr needs the full type to
// delete it.
Servers::~Servers() = default;

int Servers::Port() const {
    return host->Port();
}

std::string Servers::Url() const {
    return fmt::format("http://127.0.0.1:{}", Port());
}

int Servers::HeldRequests() const {
    return host->HeldRequests();
}

void Servers::DeclareCommands() {
    switches.DeclareCommand("grant", "AMOUNT sats|orv|points", "Adds to the player's balance.", [this](Words& words) {
        const double amount = words.NextNumber("an amount");
        const Currency currency = CurrencyNamed(words.Next("a currency"));
        // Checked before the grant, so a command with a word too many leaves the balance alone.
        words.ExpectEnd();
        ledger.Grant(accounts.Player(), amount, currency);
    });
    switches.DeclareCommand("claim", "", "Claims the newest withdraw link, as a wallet would.",
                            [this](Words&) { cashOuts.Claim(cashOuts.OpenLink()); });
    switches.DeclareCommand("login", "[ACCOUNT]", "Completes the pending browser login.", [this](Words& words) {
        // Rest takes all the remaining words, so an account may contain spaces.
        const std::string account = words.Empty() ? BrowserLogins::defaultAccount : words.Rest();
        browserLogins.Complete(browserLogins.PendingCode(), "google", account);
    });
}

}  // namespace sw::Sandbox
