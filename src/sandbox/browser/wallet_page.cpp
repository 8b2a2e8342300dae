/*
 * Acts as a wallet for withdraw links. The constructor starts reading the offer, which supplies
 * the amount and the address to claim from, and only a valid offer enables the claim button. Claim
 * then sends the request and shows either the receipt or a notice with the button enabled again.
 */
#include "sandbox/browser/wallet_page.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/url.h"

namespace sw::Sandbox {
namespace {

constexpr std::string_view scheme = "lnurlw:";
// Offers count in thousandths of a sat; whole division drops the remainder, so 1999 shows as 1
// sat.
constexpr std::int64_t millisatsPerSat = 1000;

bool IsOffer(const Json& body) {
    // The null default makes a missing field fail its type check instead of throwing.
    return body.is_object() && body.value("callback", Json()).is_string() && body.value("k1", Json()).is_string() &&
           body.value("maxWithdrawable", Json()).is_number_integer();
}

}  // namespace

bool WalletPage::Takes(const std::string& address) {
    return address.starts_with(scheme);
}

WalletPage::WalletPage(const std::string& address) : OutsidePage("sandbox/wallet_page") {
    screen->OnClick("WalletAppClaim", [this] { Claim(); });
    screen->OnClick("WalletAppClose", [this] { Close(); });
    // Swaps the scheme for "http:" and keeps everything after the colon.
    ReadOffer("http:" + address.substr(scheme.size()));
}

Task<> WalletPage::ReadOffer(std::string address) {
    const HttpResponse response = co_await Http::Send({.url = address});
    const Json offer = Json::parse(response.body, nullptr, false);
    if (!response.Succeeded() || !IsOffer(offer)) {
        SetText("WalletAppStatus", "This link cannot be claimed.");
        co_return ShowNotice(ReasonOf(response));
    }
    // Set before the button is enabled below, so Claim finds it filled.
    claimUrl = offer["callback"].get<std::string>() + "?" + BuildQuery({{"k1", offer["k1"]}});
    SetText("WalletAppAmount", Format("{0} sats", offer["maxWithdrawable"].get<std::int64_t>() / millisatsPerSat));
    SetText("WalletAppStatus", "Sparkwheel wants to send you this.");
    SetInteractable("WalletAppClaim", true);
}

// A link pays once, so it is safe to try again when an answer was lost.
Task<> WalletPage::Claim() {
    ShowNotice({});
    SetInteractable("WalletAppClaim", false);
    // Or the game would come back, and read the balance, before the claim has changed it.
    SetInteractable("WalletAppClose", false);
    const HttpResponse response = co_await Http::Send({.url = claimUrl});
    // Given back before the answer is judged, so the player can leave after a failed claim too.
    SetInteractable("WalletAppClose", true);

    const Json answer = Json::parse(response.body, nullptr, false);
    // A successful status is not enough: the body must also say "OK". The check for the key comes
    // first, so a body that is no object counts as a failure.
    if (!response.Succeeded() || !answer.contains("status") || answer["status"] != "OK") {
        SetInteractable("WalletAppClaim", true);
        co_return ShowNotice(ReasonOf(response));
    }
    for (const char* asking : {"WalletAppStatus", "WalletAppClaim"}) SetShown(asking, false);
    SetShown("WalletAppReceived", true);
}

}  // namespace sw::Sandbox
