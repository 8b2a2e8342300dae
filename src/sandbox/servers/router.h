#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/servers/http_message.h"

namespace sw::Sandbox {

class Servers;
struct Call;

/// Finds a request's route and runs it in a transaction. Every failure becomes a JSON error.
///
/// A pattern is a method and a path: "GET /api/web3/onboarding/task/:id". ":name" takes one segment of the path and
/// "*name" all the rest. The first route that fits answers.
class Router {
public:
    using Handler = std::function<Reply(Call&)>;

    /// Answers 401 unless the request has a user's bearer token.
    void Add(std::string_view pattern, Handler handler);
    void AddOpen(std::string_view pattern, Handler handler);

    Reply Answer(Servers& servers, const Request& request) const;

private:
    struct Route {
        std::vector<std::string> segments;
        Handler handler;
        bool needsUser;
    };

    Reply Dispatch(Servers& servers, const Request& request) const;

    std::vector<Route> routes;
};

}  // namespace sw::Sandbox
