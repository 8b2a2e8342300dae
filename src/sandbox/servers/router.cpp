/*
 * Splits method and path into segments, compares them with the routes in the order of their
 * adding, and hands the first fit a Call with parameters, body and user. Dispatch checks route,
 * then token, then body, so an unknown path gives 404 before a missing token gives 401. Whatever
 * it throws is turned into a reply by Answer.
 */
#include "sandbox/servers/router.h"

#include <optional>
#include <span>

#include "base/text.h"
#include "sandbox/servers/call.h"

namespace sw::Sandbox {
namespace {

using Parameters = std::map<std::string, std::string>;
using Segments = std::span<const std::string>;

// The method and its space form the first segment: "GET /track/ab12" against "GET /track/:code"
// compares "GET ", then "track", and captures code = "ab12".
std::optional<Parameters> Match(Segments pattern, Segments path) {
    Parameters captured;
    for (std::size_t i = 0; i < pattern.size() && i < path.size(); ++i) {
        // Returning here skips the length comparison, so the rest may hold several segments, but
        // at least one.
        if (pattern[i].starts_with('*')) {
            captured[pattern[i].substr(1)] = Join(path.subspan(i), "/");
            return captured;
        }
        if (pattern[i].starts_with(':')) {
            captured[pattern[i].substr(1)] = path[i];
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    // The loop ends with the shorter list, so a mere prefix must be turned down here.
    return pattern.size() == path.size() ? std::optional(captured) : std::nullopt;
}

std::string BearerOf(const Request& request) {
    constexpr std::string_view scheme = "Bearer ";
    const std::string header = request.Header("authorization");
    return header.starts_with(scheme) ? header.substr(scheme.size()) : "";
}

Json BodyOf(const Request& request) {
    if (request.method != "POST") return Json::object();
    if (request.Header("content-type") == "application/x-www-form-urlencoded") return request.query;
    // Without exceptions, malformed or empty text gives a discarded value, which is no object and
    // so gets 400 too.
    Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object()) throw Refusal(400, "The body must be a JSON object");
    return body;
}

}  // namespace

void Router::Add(std::string_view pattern, Handler handler) {
    routes.push_back({Split(pattern, '/'), std::move(handler), true});
}

void Router::AddOpen(std::string_view pattern, Handler handler) {
    routes.push_back({Split(pattern, '/'), std::move(handler), false});
}

Reply Router::Answer(Servers& servers, const Request& request) const {
    try {
        // Declared inside the try, it is destroyed before a handler below builds the error reply.
        const Transaction transaction(servers.db);
        return Dispatch(servers, request);
    } catch (const Refusal& refusal) {
        return Reply::Failure(refusal.status, refusal.what());
    } catch (const std::exception&) {
        ReportException(std::current_exception(), "A route of the sandbox");
        return Reply::Failure(500, "Internal server error");
    }
}

Reply Router::Dispatch(Servers& servers, const Request& request) const {
    const std::vector<std::string> path = Split(request.method + " " + request.path, '/');
    for (const Route& route : routes) {
        std::optional<Parameters> parameters = Match(route.segments, path);
        if (!parameters) continue;
        // insert keeps existing keys, so a segment captured from the path wins over a query field
        // of the same name.
        parameters->insert(request.query.begin(), request.query.end());
        const std::string user = servers.accounts.UserOfToken(BearerOf(request));
        if (route.needsUser && user.empty()) throw Refusal(401, "Invalid or missing token");
        const Json body = BodyOf(request);
        Call call{servers, servers.db, servers.ledger, request, *std::move(parameters), Fields(body), user};
        return route.handler(call);
    }
    throw Refusal(404, "No such route");
}

}  // namespace sw::Sandbox
