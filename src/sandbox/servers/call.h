#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "sandbox/servers/http_message.h"
#include "sandbox/servers/servers.h"

namespace sw::Sandbox {

/// The members of a JSON object that a client sent. One that is missing or of another type is refused with 400.
class Fields {
public:
    explicit Fields(const Json& object) : object(object) {}

    bool Has(const std::string& name) const { return object.contains(name); }
    /// Not empty.
    std::string Text(const std::string& name) const;
    /// May be empty.
    std::string AnyText(const std::string& name) const;
    double Number(const std::string& name) const;
    /// A whole number from 1 that fits 32 bits.
    int Amount(const std::string& name = "amount") const;
    Fields Object(const std::string& name) const;

    const Json& object;

private:
    const Json& Member(const std::string& name, bool (Json::*isRight)() const, std::string_view expected) const;
};

/// A request on its way through a route, inside one transaction.
struct Call {
    /// A ":name" or "*name" of the route's path, or a value of the query. A missing or empty one is refused with 400.
    std::string Parameter(const std::string& name) const;
    /// The address of `path` ("/pictures/x.png") on this server. Never store one: the port changes from run to run.
    std::string Url(std::string_view path) const;
    /// The address of assets/art/<name>.svg as a PNG.
    std::string PictureUrl(std::string_view name) const;

    Servers& servers;
    Database& db;
    Ledger& ledger;
    const Request& request;
    std::map<std::string, std::string> parameters;
    Fields body;
    /// The bearer's user. Only an open route sees an empty one.
    std::string user;
};

/// {"success": true, "data": data}
Json Success(Json data);

/// Refuses any id but the game's.
void ExpectGame(const std::string& gameId);
/// The text in a token that the client encrypted with the request key. Refuses one that cannot be read.
std::string DecryptRequestToken(const std::string& token);

}  // namespace sw::Sandbox
