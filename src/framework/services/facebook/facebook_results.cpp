/*
 * Turns the platform's one general answer into a result type for each kind of request. The
 * constructors take the common fields through `Result` and add those that their own request can
 * yield. The `ToString` methods describe a result as text, in most cases followed by the base
 * class's text.
 */
#include "framework/services/facebook/facebook_results.h"

#include "base/format.h"
#include "base/text.h"

namespace sw::Halvex::Facebook {

Result::Result(const Platform::FacebookAnswer& answer)
    : error(answer.error),
      cancelled(answer.cancelled),
      resultDictionary(answer.resultDictionary),
      rawResult(answer.rawResult) {}

std::string Result::ToString() const {
    return Format("{0} :: Error={1}, Cancelled={2}\nRawResult:\n{3}\n", "Result", error, cancelled, rawResult);
}

LoginResult::LoginResult(const Platform::FacebookAnswer& answer, bool loggedIn)
    : Result(answer), isLoggedIn(loggedIn), authenticationTokenString(answer.authenticationToken) {
    // Without an access token the fields below keep their defaults. `isLoggedIn` and the
    // authentication token are set before this and do not depend on it.
    if (!answer.accessToken) return;
    userId = answer.accessToken->userId;
    accessTokenString = answer.accessToken->tokenString;
    expirationTime = answer.accessToken->expirationTime;
    permissions = answer.accessToken->permissions;
}

std::string LoginResult::ToString() const {
    // Leaves out both token strings. The base text is not added either, so an error or a cancelled
    // login does not show here.
    return Format("{0} :: IsLoggedIn={1}, UserId={2}, ExpirationTime={3}", "LoginResult", isLoggedIn, userId,
                  expirationTime);
}

GraphApiResult::GraphApiResult(const Platform::FacebookAnswer& answer)
    : Result(answer), resultList(answer.resultList), texture(answer.texture) {}

std::string GraphApiResult::ToString() const {
    // The qualified name picks the base version; a plain `ToString()` would call this method again
    // without end.
    return Format("{0} :: HasTexture={1}\n{2}", "GraphApiResult", texture != nullptr, Result::ToString());
}

ShareResult::ShareResult(const Platform::FacebookAnswer& answer) : Result(answer), postId(answer.postId) {}

std::string ShareResult::ToString() const {
    return "ShareResult :: PostId=" + postId + "\n" + Result::ToString();
}

InviteResult::InviteResult(const Platform::FacebookAnswer& answer)
    : Result(answer), requestId(answer.requestId), recipients(answer.recipients) {}

std::string InviteResult::ToString() const {
    // Recipients "7" and "9" appear as "7, 9", and an empty list leaves nothing after the "=".
    return Format("{0} :: RequestId={1}, Recipients={2}\n{3}", "InviteResult", requestId, Join(recipients, ", "),
                  Result::ToString());
}

}  // namespace sw::Halvex::Facebook
