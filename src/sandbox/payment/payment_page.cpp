/*
 * Shows an account's rewards at the payment service and sends its requests over HTTP. The address
 * of the page carries the app id and the account; without an account only the sign-up is offered.
 * Linking and withdrawing share one path, which posts the change, shows the summary in the answer
 * and tells the game by a message. Sign-up and closing are left to the game, which gets only a
 * message.
 */
#include "sandbox/payment/payment_page.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/text.h"
#include "base/url.h"
#include "engine/settings.h"
#include "engine/ui/text_input.h"

namespace sw::Sandbox {
namespace {

constexpr int millisatsPerSat = 1000;

std::string AccountUrl(int version, const std::string& account, std::string_view action) {
    // The account comes from the page's address, so it is encoded to remain a single path segment.
    return Format("{0}/api/v{1}/rewards/users/{2}/{3}", Settings::Get("payment.api_url"), version,
                  PercentEncode(account), action);
}

/// Null unless the service answered with a summary.
Json SummaryIn(const HttpResponse& response) {
    // Parsing without exceptions turns a body that is not JSON, such as an HTML error page, into a
    // value that contains nothing, and so into null here.
    const Json body = Json::parse(response.body, nullptr, false);
    const Json::json_pointer summary("/data/limitedAchievement");
    return response.Succeeded() && body.contains(summary) ? body[summary] : Json();
}

}  // namespace

PaymentPage::PaymentPage(const std::string& address, Sender itsSender)
    : OutsidePage("sandbox/payment_page"), send(std::move(itsSender)) {
    screen->OnClick("PaymentSignUp", [this] { SignUp(); });
    screen->OnClick("PaymentLink", [this] { Link(); });
    screen->OnClick("PaymentWithdraw", [this] { Withdraw(); });
    screen->OnClick("PaymentClose", [this] { send("close"); });
    Load(address);
}

// Also called for a page already on screen, so it sets both panels and clears the old notice.
void PaymentPage::Load(const std::string& address) {
    const Url url = Url::Parse(address);
    appId = url.QueryValue("appId").value_or("");
    account = url.QueryValue("userDetailsId").value_or("");
    SetShown("Welcome", account.empty());
    SetShown("Rewards", !account.empty());
    ShowNotice("");
    SetBusy(false);
    if (!account.empty()) Refresh();
}

// A successful sign-up needs no handling here: the game loads the page anew.
void PaymentPage::Receive(const Json& message) {
    const std::string type = message.value("type", "");
    const Json response = message.value("response", Json::object());
    // An answer without a "success" field counts as a failure.
    if (type == "signup" && !response.value("success", false)) ShowNotice(response.value("message", ""));
    if (type == "linked" && !account.empty()) Refresh();
}

void PaymentPage::SignUp() {
    ShowNotice("");
    send("signup");
}

void PaymentPage::Link() {
    const std::string name = Trim(screen->Find<TextInput>("PaymentName").GetText());
    if (name.empty()) return ShowNotice("Enter a name for your account.");
    Change("link", {{"username", name}}, "link-success", "");
}

void PaymentPage::Withdraw() {
    // The confirmation is worded before the request goes out. By the time it is shown, the new
    // summary has already changed `withdrawableSats`.
    Change("withdraw", {{"amount", withdrawableSats}}, "withdrawal-success",
           Format("{0:n0} sats are on their way.", withdrawableSats));
}

Task<> PaymentPage::Change(std::string action, Json body, std::string successMessage, std::string confirmation) {
    // Keeps a second tap from sending another change while this one is under way.
    SetBusy(true);
    ShowNotice("");
    SetShown("Confirmation", false);
    const HttpResponse response = co_await Ask(JsonPost(AccountUrl(1, account, action), body));
    if (const Json summary = SummaryIn(response); summary.is_object()) {
        ShowSummary(summary);
        SetText("Confirmation", confirmation);
        SetShown("Confirmation", !confirmation.empty());
        send(successMessage);
    } else {
        ShowNotice(ReasonOf(response));
        // The service may have acted all the same.
        co_await Refresh();
    }
    // Comes last, as only this enables the link button again; the withdraw button also depends on
    // the latest amount.
    SetBusy(false);
}

Task<> PaymentPage::Refresh() {
    const HttpResponse response = co_await Ask({.url = AccountUrl(2, account, "summary")});
    const Json summary = SummaryIn(response);
    // On failure the figures already on the page stay, and only the notice changes.
    summary.is_object() ? ShowSummary(summary) : ShowNotice(ReasonOf(response));
}

void PaymentPage::ShowSummary(const Json& summary) {
    // The service counts in thousandths, and the division drops the rest. A balance of 2500700 and
    // a limit of 1000000 give 2500 and 1000 sats, of which 1000 can be withdrawn; a balance of 900
    // gives 0 and disables the button.
    const int balance = summary.value("rewardsBalance", 0) / millisatsPerSat;
    const int limit = summary.value("withdrawalLimit", 0) / millisatsPerSat;
    const std::string name = summary.value("username", "");
    withdrawableSats = std::min(balance, limit);

    SetText("PaymentBalance", Format("{0:n0} sats", balance));
    SetText("PaymentLimit", Format("Left of the daily limit: {0:n0}", limit));
    SetShown("Unlinked", name.empty());
    SetShown("Linked", !name.empty());
    SetText("PaymentAccount", "Linked to " + name);
    SetText("PaymentWithdraw",
            withdrawableSats > 0 ? Format("Withdraw {0:n0} sats", withdrawableSats) : "Nothing to withdraw");
    SetInteractable("PaymentWithdraw", withdrawableSats > 0);
}

void PaymentPage::SetBusy(bool busy) const {
    SetInteractable("PaymentLink", !busy);
    SetInteractable("PaymentWithdraw", !busy && withdrawableSats > 0);
}

Task<HttpResponse> PaymentPage::Ask(HttpRequest request) const {
    // Added here so that each request of the page carries the app id from its address.
    request.headers.Set("app-token", appId);
    return Http::Send(std::move(request));
}

}  // namespace sw::Sandbox
