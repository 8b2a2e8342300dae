/*
 * Shows a sign-in form for a login address and posts the chosen account with the verifier and
 * method from the address's query. Success closes the page, a refusal cancels the login, and other
 * failures allow another try. Alongside the buttons, CloseWhenOver keeps asking for the address
 * and closes the page once the server answers 410.
 */
#include "sandbox/browser/login_page.h"

#include <nlohmann/json.hpp>

#include "base/url.h"
#include "engine/settings.h"
#include "engine/ui/text_input.h"
#include "sandbox/servers/browser_logins.h"

namespace sw::Sandbox {
namespace {

constexpr double checkSeconds = 1;
constexpr int statusGone = 410;

std::string PageUrl() {
    return Settings::Get("wallet.login_page_url") + "/game-login";
}

/// The server has turned the login down: the code will never be completed.
bool IsRefusal(const HttpResponse& response) {
    // Parsing without exceptions turns a body that is not JSON into a value that is no object,
    // hence no refusal. A missing "success" counts as true.
    const Json body = Json::parse(response.body, nullptr, false);
    return response.Succeeded() && body.is_object() && body.value("success", true) == false;
}

}  // namespace

bool LoginPage::Takes(const std::string& address) {
    // The question mark keeps out longer paths that begin alike.
    return address.starts_with(PageUrl() + "?");
}

std::string LoginPage::OnPresentHost(const std::string& address) {
    return PageUrl() + "?" + Url::Parse(address).query;
}

LoginPage::LoginPage(const std::string& address) : OutsidePage("sandbox/browser_login") {
    const Url url = Url::Parse(address);
    verifier = url.QueryValue("verifier").value_or("");
    method = url.QueryValue("method").value_or("");
    // Any method but "x" is titled as Google, while SignIn posts it unchanged.
    SetText("Title", method == "x" ? "Sign in with X" : "Sign in with Google");
    screen->Find<TextInput>("BrowserAccount").SetText(BrowserLogins::defaultAccount);
    screen->OnClick("BrowserSignIn", [this] { SignIn(); });
    screen->OnClick("BrowserCancel", [this] { Cancel(); });
    CloseWhenOver(address);
}

Task<> LoginPage::SignIn() {
    // Blocks a second request while one is under way. It is enabled again just on the path that
    // leaves the page open.
    SetInteractable("BrowserSignIn", false);
    const std::string account = screen->Find<TextInput>("BrowserAccount").GetText();
    const HttpResponse response =
        co_await Http::Send(JsonPost(PageUrl(), {{"verifier", verifier}, {"method", method}, {"account", account}}));
    if (IsRefusal(response)) co_return Cancel();
    if (response.Succeeded()) co_return Close();
    ShowNotice(ReasonOf(response));
    SetInteractable("BrowserSignIn", true);
}

// Or the game would wait until the code expires. The game learns it at its next look at the code.
void LoginPage::Cancel() {
    // Not awaited: the page closes without waiting for the answer.
    Http::Send(JsonPost(PageUrl() + "/cancel", {{"verifier", verifier}}));
    Close();
}

Task<> LoginPage::CloseWhenOver(std::string address) {
    do {
        // Waits before the first request too. Any status but 410, a failed request's included,
        // leads to another round.
        co_await Delay(checkSeconds);
    } while ((co_await Http::Send({.url = address})).status != statusGone);
    Close();
}

}  // namespace sw::Sandbox
