/*
 * Answers the game's Facebook calls from local state. The operations note themselves through
 * Record, and results reach the game through callbacks put off with Later. Logins, shares and app
 * requests run through ShowView, which picks a network error, a cancellation or the answer built
 * by the operation's own lambda. The login is one key in the sandbox's state, written when a login
 * completes and removed by LogOut. It counts only once Init's deferred step has run, so Api
 * refuses a remembered login before that.
 */
#include "sandbox/services/facebook_stand_in.h"

#include "base/format.h"
#include "base/text.h"
#include "sandbox/core/ids.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::FacebookAnswer;

// Only the presence of a value under this key matters: LogIn writes "yes", but IsLoggedIn accepts
// any text that is not empty.
constexpr const char* loggedInKey = "facebook.logged_in";
constexpr const char* offlineError = "The network could not be reached.";
constexpr double tokenDays = 60;

}  // namespace

FacebookStandIn::FacebookStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "facebook") {
    sandbox.switches.DeclareChoice("facebook", {"confirm", "cancel"}, "how a login, a share or an invite ends");
}

void FacebookStandIn::Init(Platform::FacebookOptions itsOptions) {
    Record("init", itsOptions.appId);
    options = std::move(itsOptions);
    // The flag changes here and not in Init itself, so IsInitialized stays false until this step
    // runs. The exchange returns the old flag, so onInitComplete runs at most once however often
    // Init is called, though each call still replaces the options.
    Later([this] {
        if (!std::exchange(isInitialized, true) && options.onInitComplete) options.onInitComplete();
    });
}

bool FacebookStandIn::IsLoggedIn() const {
    return isInitialized && !sandbox.state.Get(loggedInKey).empty();
}

std::string FacebookStandIn::UserId() const {
    return sandbox.state.StableId("facebook.user_id");
}

void FacebookStandIn::ShowView(Callback callback, std::function<FacebookAnswer()> complete) {
    // The game is told at once that it is covered, and told that it is uncovered before the
    // callback runs. The switch and the network are read at closing time, and being offline wins
    // over "cancel". Since `complete` runs only on success, a cancelled or failed login leaves the
    // stored state as it was.
    if (options.onHide) options.onHide(false);
    Later([=, this] {
        if (options.onHide) options.onHide(true);
        if (IsOffline()) return callback({.error = offlineError});
        callback(sandbox.switches.Text("facebook") == "cancel" ? FacebookAnswer{.cancelled = true} : complete());
    });
}

void FacebookStandIn::LogIn(const char* operation, const std::vector<std::string>& permissions, Callback callback) {
    Record(operation, Join(permissions, ","));
    ShowView(std::move(callback), [this, permissions] {
        sandbox.state.Set(loggedInKey, "yes");
        const std::string token = NewSecret();
        // Doubled braces are literal ones in the format, so the token abc gives
        // {"access_token":"abc"}. The same token goes into accessToken, while the authentication
        // token is a separate secret.
        return FacebookAnswer{.rawResult = Format(R"({{"access_token":"{0}"}})", token),
                              .accessToken = {{UserId(), token, DateTime::UtcNow().AddDays(tokenDays), permissions}},
                              .authenticationToken = NewSecret()};
    });
}

void FacebookStandIn::LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback callback) {
    LogIn("logInWithReadPermissions", permissions, std::move(callback));
}

void FacebookStandIn::LogInWithPublishPermissions(const std::vector<std::string>& permissions, Callback callback) {
    LogIn("logInWithPublishPermissions", permissions, std::move(callback));
}

void FacebookStandIn::LogOut() {
    Record("logOut");
    // Takes effect at once, without Later, so an Api answer that is still pending finds no login.
    sandbox.state.Remove(loggedInKey);
}

void FacebookStandIn::Api(const std::string& query, Platform::HttpMethod method, const Platform::WebForm& form,
                          Callback callback) {
    const Platform::TextMap fields(form.fields.begin(), form.fields.end());
    Record("api", Format("{0} {1}{2}", method, query, Pairs(fields)));
    // The query and the method are journaled but not interpreted: a logged-in player gets only the
    // id. Both checks run when the answer is given, not when the call is made.
    Later([this, callback] {
        if (IsOffline()) return callback({.error = offlineError});
        if (!IsLoggedIn()) return callback({.error = "An access token is required."});
        callback({.resultDictionary = {{"id", UserId()}}, .rawResult = Format(R"({{"id":"{0}"}})", UserId())});
    });
}

void FacebookStandIn::ShareLink(const std::string& link, const std::string&, const std::string&,
                                const std::optional<std::string>&, Callback callback) {
    Record("shareLink", link);
    ShowView(std::move(callback), [] { return FacebookAnswer{.postId = NewId()}; });
}

void FacebookStandIn::AppRequest(const std::string& message, Callback callback) {
    Record("appRequest", message);
    ShowView(std::move(callback),
             [] { return FacebookAnswer{.requestId = NewId(), .recipients = {"sandbox-friend"}}; });
}

void FacebookStandIn::ActivateApp() {
    Record("activateApp");
}

void FacebookStandIn::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const Platform::ValueMap& parameters) {
    // A missing sum is left out of the entry, which keeps it apart from a sum of 0.
    Record("logAppEvent", name + (valueToSum ? " " + ToText(*valueToSum) : "") + Pairs(parameters));
}

void FacebookStandIn::LogPurchase(float amount, const std::string& currency, const Platform::ValueMap& parameters) {
    Record("logPurchase", Format("{0} {1}{2}", amount, currency, Pairs(parameters)));
}

void FacebookStandIn::SetDataProcessingOptions(const std::vector<std::string>& processingOptions) {
    Record("setDataProcessingOptions", Join(processingOptions, ","));
}

void FacebookStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
    Record("setAutoLogAppEventsEnabled", OnOff(enabled));
}

void FacebookStandIn::SetAdvertiserTrackingEnabled(bool enabled) {
    Record("setAdvertiserTrackingEnabled", OnOff(enabled));
}

}  // namespace sw::Sandbox
