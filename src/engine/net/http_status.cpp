/*
 * Looks a status up in a fixed table and falls back to the number in decimal, so the caller gets a
 * text for any value.
 */
#include "engine/net/http_status.h"

#include <map>

namespace sw {

std::string HttpStatusName(int status) {
    // Built on the first call and kept for later ones. A code listed twice would keep just one of
    // its names, without a warning.
    static const std::map<int, const char*> names{
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {413, "RequestEntityTooLarge"},
        {415, "UnsupportedMediaType"},
        {422, "UnprocessableEntity"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
    };
    const auto found = names.find(status);
    // A status of 404 gives "NotFound"; 418 is not in the table and gives "418".
    return found == names.end() ? std::to_string(status) : found->second;
}

}  // namespace sw
