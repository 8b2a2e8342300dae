#include "support/sandbox/sandbox_run.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/net/http.h"
#include "engine/settings.h"
#include "sandbox/core/ids.h"

namespace sw::test {

Sandbox::Sandbox& StartSandbox() {
    StartEngine();
    static std::optional<Sandbox::Sandbox> sandbox;
    if (!sandbox) {
        sandbox.emplace().Start();
        beforeFrame.Subscribe([] {
            EXPECT_TRUE(Http::WaitForTransfers([] { return sandbox->HeldRequests(); })) << "A request never ended.";
        });
    }
    return *sandbox;
}

Sandbox::Servers& TheServers() {
    return StartSandbox().GetServers();
}

Sandbox::Journal& TheJournal() {
    return StartSandbox().journal;
}

void SetSwitch(std::string_view line) {
    StartSandbox().switches.Set(line);
}

std::string NewUserToken(std::string_view authType) {
    Sandbox::Accounts& accounts = TheServers().accounts;
    return accounts.IssueToken(accounts.SignIn("test:" + Sandbox::NewId(), authType));
}

std::string ServeFile(const std::string& name, std::string_view bytes) {
    WriteFileAtomically(TheServers().filesFolder / name, bytes);
    return Settings::Get("files.url") + name;
}

}  // namespace sw::test
