/*
 * Carries a login from a code to a form in the browser. The page holds the code in its hidden
 * field "verifier", posting it calls Complete, and the verify route reports the code's status. The
 * state lives in servers.browserLogins, and the routes are open, so none needs a bearer token.
 */
#include <fmt/format.h>

#include "sandbox/servers/call.h"
#include "sandbox/servers/page.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

constexpr auto title = "Sign in";

Reply LoginPage(Call& call) {
    const std::string code = call.Parameter("verifier");
    // The form is built just for a code whose status is "pending"; the others stop here with 410.
    if (call.servers.browserLogins.Status(code)["status"] != "pending") {
        return Page(title, "<p>This login has expired or is already done.</p>", 410);
    }
    // A pending code is one of ours, and the method is one of two literals: neither needs escaping.
    return Page(title,
                fmt::format(R"(<form method="post" action="/game-login">
<input type="hidden" name="verifier" value="{}"><input type="hidden" name="method" value="{}">
<p><label>Account <input name="account" value="{}" required></label></p><button>Sign in</button></form>)",
                            code, call.Parameter("method") == "x" ? "x" : "google", BrowserLogins::defaultAccount));
}

Reply CompleteLogin(Call& call) {
    // If Complete throws, the router's error reply takes the place of the success page.
    call.servers.browserLogins.Complete(call.body.Text("verifier"), call.body.Text("method"),
                                        call.body.Text("account"));
    return Page(title, "<p>You are signed in. Return to the game.</p>");
}

Reply CancelLogin(Call& call) {
    // The code is read from the body, which is empty for a GET, so cancelling has to be a POST.
    call.servers.browserLogins.Cancel(call.body.Text("verifier"));
    return Page(title, "<p>The login was cancelled.</p>");
}

}  // namespace

void AddBrowserLoginRoutes(Servers& servers) {
    Router& routes = servers.routes;
    routes.AddOpen("POST /api/v1/users/code", [](Call& call) { return call.servers.browserLogins.CreateCode(); });
    routes.AddOpen("POST /api/v1/users/code/verify",
                   [](Call& call) { return call.servers.browserLogins.Status(call.body.Text("code")); });
    routes.AddOpen("GET /game-login", LoginPage);
    routes.AddOpen("POST /game-login", CompleteLogin);
    routes.AddOpen("POST /game-login/cancel", CancelLogin);
}

}  // namespace sw::Sandbox
