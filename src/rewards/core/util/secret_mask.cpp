#include "rewards/core/util/secret_mask.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/text.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr std::string_view mask = "***";
constexpr std::string_view blanks = " \t\r\n";
// Masking shorter values would garble ordinary words.
constexpr std::size_t shortestSecret = 8;

// Whoever holds "lnurl" or "qrCode" can claim the sats.
constexpr auto secretNames = std::to_array<std::string_view>(
    {"token",     "accessToken",   "refreshToken",    "thirdWebToken", "twToken",   "authCode", "code",
     "verifier",  "signature",     "zbdRewardId",     "zbdName",       "lnurl",     "qrCode",   "challenge",
     "requestId", "sealedResults", "hardwareKeyData", "userDetailsId", "userInput", "zbdUserId"});

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::set<std::string>& Remembered() {
    static std::set<std::string> secrets;
    return secrets;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSecretName(std::string_view word) {
    return std::ranges::any_of(
        secretNames, [&](std::string_view name) { return name.size() == word.size() && EqualsIgnoreCase(name, word); });
}

std::size_t Skip(std::string_view text, std::size_t from, std::string_view characters) {
    return std::min(text.find_first_not_of(characters, from), text.size());
}

std::size_t SkipTo(std::string_view text, std::size_t from, std::string_view characters) {
    return std::min(text.find_first_of(characters, from), text.size());
}

// `escapes` is the number of backslashes before the quotes of this JSON text: 0, or 1, 3, 7... when it is itself
// quoted.
std::size_t ClosingQuote(std::string_view text, std::size_t from, std::size_t escapes) {
    std::size_t backslashes = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"' && backslashes % (2 * escapes + 2) == escapes) return i;
        backslashes = text[i] == '\\' ? backslashes + 1 : 0;
    }
    return text.size();
}

std::size_t EndOfBrackets(std::string_view text, std::size_t from, std::size_t escapes) {
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            i = ClosingQuote(text, i + 1, escapes);
        } else if (text[i] == '{' || text[i] == '[') {
            ++depth;
        } else if ((text[i] == '}' || text[i] == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

Span MemberValue(std::string_view text, std::size_t nameEnd) {
    const std::size_t quote = Skip(text, nameEnd, "\\");
    if (!text.substr(quote).starts_with('"')) return {};
    const std::size_t colon = Skip(text, quote + 1, blanks);
    if (!text.substr(colon).starts_with(':')) return {};

    const std::size_t escapes = quote - nameEnd;
    const std::string_view opening = text.substr(nameEnd, escapes + 1);
    const std::size_t begin = Skip(text, colon + 1, blanks);
    const std::string_view value = text.substr(begin);
    if (value.starts_with(opening)) {
        const std::size_t closing = ClosingQuote(text, begin + opening.size(), escapes);
        return {begin + opening.size(), closing == text.size() ? closing : closing - escapes};
    }
    if (value.starts_with('{') || value.starts_with('[')) return {begin, EndOfBrackets(text, begin, escapes)};
    return value.starts_with("null") ? Span{} : Span{begin, SkipTo(text, begin, ",}]\r\n")};
}

Span SecretAfter(std::string_view text, Span word) {
    if (word.begin == 0 || !IsSecretName(text.substr(word.begin, word.end - word.begin))) return {};
    const char before = text[word.begin - 1];
    if (before == '"') return MemberValue(text, word.end);
    if ((before == '?' || before == '&') && text.substr(word.end).starts_with('=')) {
        return {word.end + 1, SkipTo(text, word.end + 1, "&#\"\\ \r\n")};
    }
    return {};
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
    std::string masked;
    std::size_t copied = 0;
    for (std::size_t at = 0; at < text.size();) {
        Span word{at, at};
        while (word.end < text.size() && IsLetter(text[word.end])) ++word.end;
        at = std::max(word.end, at + 1);
        if (const Span secret = SecretAfter(text, word); secret.begin < secret.end) {
            masked.append(text.substr(copied, secret.begin - copied)).append(mask);
            at = copied = secret.end;
        }
    }
    masked.append(text.substr(copied));
    for (const std::string& secret : Remembered()) masked = Replace(masked, secret, mask);
    return masked;
}

void RememberSecret(std::string_view value) {
    if (value.size() >= shortestSecret) Remembered().emplace(value);
}

}  // namespace sw::TindraWeb3SDK
