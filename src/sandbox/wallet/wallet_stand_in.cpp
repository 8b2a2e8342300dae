/*
 * Stands in for the platform's wallet service inside the sandbox, signing with keys kept on disk.
 * `Initialize` must give a client ID before `Connect`, since the ID also names the key files.
 * `Connect` checks the options, waits a frame and obeys the "wallet" switch, and only then looks
 * for a key. A guest's key is read from disk or created, and an ecosystem key is read from disk or
 * asked of the server. Both ways share `ReadKey` and `KeepKey`, so a stored key is reused until
 * its file is missing or damaged.
 */
#include "sandbox/wallet/wallet_stand_in.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/json.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

// Holds its own key but only a reference to the journal, which must outlive it. Disconnecting
// stops signing, while the address can still be read.
class SandboxWallet final : public Platform::Wallet {
public:
    SandboxWallet(WalletKey key, Journal& journal) : key(std::move(key)), journal(journal) {}

    Task<std::string> GetAddress() override { return CompletedTask(key.Address()); }

    Task<std::string> PersonalSign(std::string message) override {
        if (!connected) throw InvalidOperationError("The wallet is disconnected.");
        journal.RecordCall("wallet", "sign");
        // Signed before the wait, so a disconnect during that frame does not affect this
        // signature.
        const std::string signature = key.Sign(message);
        co_await NextFrame();
        co_return signature;
    }

    Task<> Disconnect() override {
        connected = false;
        journal.RecordCall("wallet", "disconnect");
        co_await NextFrame();
    }

private:
    WalletKey key;
    Journal& journal;
    bool connected = true;
};

/// The folders between the persistent folder and the file, where an older run left them open to others.
void MakeFoldersOwnerOnly(const std::filesystem::path& file) {
    // Climbs from the file's folder and stops short of the persistent folder, whose own
    // permissions stay as they are. For persistent/A/B/x.txt it restricts B, then A. The root
    // check ends the climb for a file that lies elsewhere.
    for (std::filesystem::path folder = file.parent_path();
         folder != Folders::Persistent() && folder != folder.root_path(); folder = folder.parent_path()) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
}

/// A missing or damaged file counts as no wallet; a damaged one is told.
std::optional<WalletKey> ReadKey(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    try {
        WalletKey key(ReadFile(file));
        MakeFoldersOwnerOnly(file);
        return key;
    } catch (const Error&) {
        // The message may quote the file, which is a secret.
        EngineLog::Error(fmt::format("The sandbox's stored wallet {} is damaged and is not used.", file.string()));
        return std::nullopt;
    }
}

void KeepKey(const std::filesystem::path& file, const WalletKey& key) {
    WriteFileAtomically(file, key.Secret(), FileAccess::OwnerOnly);
    // Comes after the write, because permissions can only be set on folders that exist.
    MakeFoldersOwnerOnly(file);
}

}  // namespace

WalletStandIn::WalletStandIn(Sandbox& sandbox) : sandbox(sandbox) {
    // `Connect` reads this switch by the same name.
    sandbox.switches.DeclareChoice("wallet", {"ok", "none", "error"},
                                   "Connecting a wallet works, gives no wallet, or fails with an error.");
}

void WalletStandIn::Initialize(std::string itsClientId) {
    sandbox.journal.RecordCall("wallet", "initialize");
    clientId = std::move(itsClientId);
}

Task<std::shared_ptr<Platform::Wallet>> WalletStandIn::Connect(Platform::WalletOptions options) {
    const bool isGuest = options.kind == Platform::WalletKind::InApp;
    if (!IsInitialized()) throw InvalidOperationError("The wallet client is not initialised.");
    // The guest provider and the in-app kind must come together or not at all: in-app with another
    // provider gives true != false and is refused.
    if (options.chainId <= 0 || isGuest != (options.authProvider == Platform::WalletAuthProvider::Guest)) {
        throw ArgumentError("The wallet's options do not fit together.");
    }
    sandbox.journal.RecordCall("wallet", "connect", isGuest ? "guest" : "ecosystem");
    co_await NextFrame();
    // Read after the wait, so a switch changed during that frame still counts.
    const std::string outcome = sandbox.switches.Text("wallet");
    if (outcome == "error") throw Error("The wallet service failed in the sandbox.");
    if (outcome == "none") co_return nullptr;
    const std::optional<WalletKey> key = isGuest ? GuestKey() : co_await EcosystemKey(options);
    // Without a key the caller gets a null wallet, as with "none", and no exception.
    co_return key ? std::make_shared<SandboxWallet>(*key, sandbox.journal) : nullptr;
}

Task<std::optional<WalletKey>> WalletStandIn::EcosystemKey(Platform::WalletOptions options) {
    // A stored key wins: no request is sent, and the options are not looked at.
    if (std::optional<WalletKey> stored = ReadKey(StoredWallet())) co_return stored;
    const Json body{{"ecosystemId", options.ecosystemId},
                    {"partnerId", options.partnerId},
                    {"payload", Json::parse(options.authPayload, nullptr, false)}};
    HttpRequest request{
        .url = Settings::Get("servers.url") + "/api/v1/wallet/connect", .method = "POST", .body = body.dump()};
    request.headers.Set("Content-Type", "application/json");
    const HttpResponse response = co_await Http::Send(std::move(request));
    // With exceptions off, a body that is not JSON gives a discarded value, for which `contains`
    // is false, so it ends as no wallet.
    const Json answer = Json::parse(response.body, nullptr, false);
    if (!response.Succeeded() || !answer.contains("key")) co_return std::nullopt;
    const WalletKey key(answer["key"].get<std::string>());
    KeepKey(StoredWallet(), key);
    co_return key;
}

WalletKey WalletStandIn::GuestKey() const {
    if (std::optional<WalletKey> stored = ReadKey(StoredGuest())) return *std::move(stored);
    WalletKey key = WalletKey::Create();
    // Stored before it is returned, so the next call for this client ID finds the same key.
    KeepKey(StoredGuest(), key);
    return key;
}

// The parent folder keeps this key apart from the guest key, whose file has the same name.
std::filesystem::path WalletStandIn::StoredWallet() const {
    return Folders::Persistent() / "Thirdweb" / "EcosystemWallet" / (clientId + ".txt");
}

std::filesystem::path WalletStandIn::StoredGuest() const {
    return Folders::Persistent() / "Thirdweb" / "InAppWallet" / (clientId + ".txt");
}

}  // namespace sw::Sandbox
