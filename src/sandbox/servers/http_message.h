#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"

namespace sw::Sandbox {

struct Request {
    /// Empty when it is missing. `name` is in lower case.
    std::string Header(const std::string& name) const;

    std::string method;
    /// The path and the query as they were sent.
    std::string target;
    /// Decoded, without the query.
    std::string path;
    /// The query's values and those of a posted form, decoded.
    std::map<std::string, std::string> query;
    std::map<std::string, std::string> headers;
    std::string body;
};

struct Reply {
    /// 200 with a JSON body.
    Reply(const Json& json);
    Reply(int status, std::string contentType, std::string body);
    /// {"success": false, "error": text, "message": text}; clients differ in which of the two they read.
    static Reply Failure(int status, std::string_view text);

    int status;
    std::string contentType;
    std::string body;
    /// Besides the content type, such as "Location".
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace sw::Sandbox
