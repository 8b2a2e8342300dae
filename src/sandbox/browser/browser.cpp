#include "sandbox/browser/browser.h"

#include <regex>

#include "base/text.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "sandbox/browser/login_page.h"
#include "sandbox/browser/wallet_page.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

constexpr auto lastLoginKey = "browser.last_login";

/// A query may hold a secret.
std::string WithoutQuery(const std::string& address) {
    return address.substr(0, address.find_first_of("?#"));
}

/// The text between the first `open` and the next `close`, without its tags; empty when there is none.
std::string Part(const std::string& html, std::string_view open, std::string_view close) {
    const std::size_t begin = html.find(open);
    if (begin == std::string::npos) return "";
    const std::size_t from = begin + open.size();
    const std::size_t end = html.find(close, from);
    static const std::regex tag("<[^>]*>");
    return Trim(std::regex_replace(html.substr(from, end == std::string::npos ? end : end - from), tag, ""));
}

class PlainPage final : public OutsidePage {
public:
    explicit PlainPage(const std::string& address) : OutsidePage("sandbox/browser_page") {
        SetText("Address", WithoutQuery(address));
        screen->OnClick("BrowserClose", [this] { Close(); });
        if (address.starts_with(Settings::Get("servers.url") + "/")) Load(address);
    }

private:
    // Pages of the sandbox's own servers are loaded, as a browser would: a campaign's visit counts only then.
    Task<> Load(std::string address) {
        SetText("Explanation", "Loading...");
        const HttpResponse response = co_await Http::Send({.url = address});
        if (!response.Succeeded()) co_return SetText("Explanation", ReasonOf(response));
        if (const std::string title = Part(response.body, "<h1>", "</h1>"); !title.empty()) SetText("Title", title);
        const std::size_t heading = response.body.find("</h1>");
        SetText("Explanation",
                Part(heading == std::string::npos ? response.body : response.body.substr(heading), "<p>", "</p>"));
    }
};

}  // namespace

Browser::Browser(Sandbox& itsSandbox) : StandIn(itsSandbox, "browser") {
    sandbox.switches.DeclareFlag("browser", true, "Off: no application takes an address that the game opens.");
    AddressOpener::SetHandler([this](const std::string& address) { return Open(address); });
    Engine::afterFirstScene.Subscribe(this, &Browser::RestoreLogin);
}

Browser::~Browser() {
    AddressOpener::SetHandler({});
}

bool Browser::Open(const std::string& address) {
    if (!sandbox.switches.Flag("browser")) return false;
    Record("open", WithoutQuery(address));
    if (page) page->Close();
    page = PageFor(address);
    return true;
}

std::unique_ptr<OutsidePage> Browser::PageFor(const std::string& address) {
    if (LoginPage::Takes(address)) {
        sandbox.state.Set(lastLoginKey, address);
        return std::make_unique<LoginPage>(address);
    }
    if (WalletPage::Takes(address)) return std::make_unique<WalletPage>(address);
    return std::make_unique<PlainPage>(address);
}

// A phone's browser outlives the game, so a login that was left open can still be finished after a restart.
Task<> Browser::RestoreLogin() {
    const std::string stored = sandbox.state.Get(lastLoginKey);
    if (stored.empty()) co_return;
    sandbox.state.Remove(lastLoginKey);
    const std::string address = LoginPage::OnPresentHost(stored);
    if ((co_await Http::Send({.url = address})).Succeeded()) Open(address);
}

}  // namespace sw::Sandbox
