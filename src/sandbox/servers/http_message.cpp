/*
 * Builds replies and looks up request headers. The JSON constructor delegates to the general one
 * with status 200 and replaces invalid UTF-8 instead of throwing; Failure starts from that reply
 * and then overwrites the status.
 */
#include "sandbox/servers/http_message.h"

#include <nlohmann/json.hpp>

namespace sw::Sandbox {

std::string Request::Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

// An error text may quote a request, which need not be UTF-8.
Reply::Reply(const Json& json)
    : Reply(200, "application/json", json.dump(-1, ' ', false, Json::error_handler_t::replace)) {}

Reply::Reply(int status, std::string contentType, std::string body)
    : status(status), contentType(std::move(contentType)), body(std::move(body)) {}

Reply Reply::Failure(int status, std::string_view text) {
    Reply reply(Json{{"success", false}, {"error", text}, {"message", text}});
    reply.status = status;
    return reply;
}

}  // namespace sw::Sandbox
