/*
 * Checks what a client sent before routes use it, and builds the common shapes of answers. The
 * typed getters of `Fields` all go through `Member`, which refuses a missing or mistyped value
 * with 400, so callers need no checks of their own. `Call` treats path and query values alike and
 * derives addresses from the request.
 */
#include "sandbox/servers/call.h"

#include <limits>

#include <fmt/format.h>

#include "base/crypto.h"
#include "base/text.h"
#include "engine/settings.h"
#include "engine/system/app_info.h"

namespace sw::Sandbox {
namespace {

[[noreturn]] void RefuseValue(const std::string& name, std::string_view expected) {
    throw Refusal(400, fmt::format("\"{}\" must be {}", name, expected));
}

}  // namespace

// `isRight` is one of the JSON library's type tests, such as `&Json::is_string`, so one lookup
// serves every type. The result refers into `object`, which must outlive it.
const Json& Fields::Member(const std::string& name, bool (Json::*isRight)() const, std::string_view expected) const {
    const auto found = object.find(name);
    if (found == object.end() || !((*found).*isRight)()) RefuseValue(name, expected);
    return *found;
}

std::string Fields::Text(const std::string& name) const {
    std::string text = AnyText(name);
    if (text.empty()) RefuseValue(name, "filled in");
    return text;
}

std::string Fields::AnyText(const std::string& name) const {
    return Member(name, &Json::is_string, "a text");
}

double Fields::Number(const std::string& name) const {
    return Member(name, &Json::is_number, "a number");
}

int Fields::Amount(const std::string& name) const {
    // Held as a double so that 3000000000 is compared at its full value; read as an int, it would
    // not fit. 0 and 2.5 are refused as well, the latter already by the type test.
    const double amount = Member(name, &Json::is_number_integer, "a whole number");
    if (amount < 1 || amount > std::numeric_limits<int>::max()) RefuseValue(name, "positive and fit 32 bits");
    return static_cast<int>(amount);
}

Fields Fields::Object(const std::string& name) const {
    return Fields(Member(name, &Json::is_object, "an object"));
}

std::string Call::Parameter(const std::string& name) const {
    const auto found = parameters.find(name);
    if (found == parameters.end() || found->second.empty()) RefuseValue(name, "in the address");
    return found->second;
}

std::string Call::Url(std::string_view path) const {
    return fmt::format("http://{}{}", request.Header("host"), path);
}

std::string Call::PictureUrl(std::string_view name) const {
    return Url(fmt::format("/pictures/{}.png", name));
}

Json Success(Json data) {
    return {{"success", true}, {"data", std::move(data)}};
}

void ExpectGame(const std::string& gameId) {
    if (gameId != AppInfo::PackageId()) throw Refusal(400, "Unknown game");
}

std::string DecryptRequestToken(const std::string& token) {
    // Padding and then cutting brings a shorter or longer setting to exactly the key size.
    const std::string key = PadRight(Settings::Get("rewards.request_key"), aesKeySize).substr(0, aesKeySize);
    try {
        const std::string bytes = FromBase64(token);
        // The first block is the initialization vector and the rest is the ciphertext, so a token
        // of one block or less holds no text and falls through to the refusal.
        if (bytes.size() > aesBlockSize)
            return AesDecrypt(bytes.substr(aesBlockSize), key, bytes.substr(0, aesBlockSize));
    } catch (const FormatError&) {
        // Refused below, like a token that is too short.
    }
    throw Refusal(400, "The encrypted value cannot be read");
}

}  // namespace sw::Sandbox
