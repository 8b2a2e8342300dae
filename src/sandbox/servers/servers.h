#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "sandbox/servers/accounts.h"
#include "sandbox/servers/browser_logins.h"
#include "sandbox/servers/cash_outs.h"
#include "sandbox/servers/database.h"
#include "sandbox/servers/ledger.h"
#include "sandbox/servers/refusal.h"
#include "sandbox/servers/router.h"

namespace sw::Sandbox {

class Faults;
class HttpHost;
class Journal;
class Switches;

/// The rewards platform, the payment service, the wallet servers and the file server, on one port and one ledger.
/// Tests and scripts may use the members directly, from any thread.
class Servers {
public:
    /// Listens at once. Port 0 takes any free one.
    Servers(const std::filesystem::path& folder, int port, Switches& switches, Faults& faults, Journal& journal);
    ~Servers();

    int Port() const;
    /// "http://127.0.0.1:<port>"
    std::string Url() const;
    int HeldRequests() const;

    /// What is put here is served under "/files/".
    const std::filesystem::path filesFolder;
    Switches& switches;
    Journal& journal;
    Database db;
    Ledger ledger{db};
    Accounts accounts{db, ledger};
    CashOuts cashOuts{db, ledger, switches};
    BrowserLogins browserLogins{db};
    Router routes;

private:
    void DeclareCommands();

    std::unique_ptr<HttpHost> host;
};

}  // namespace sw::Sandbox
