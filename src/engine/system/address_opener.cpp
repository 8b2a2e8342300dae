/*
 * Decides by its scheme whether an address may leave the game, then passes it to a handler. Open
 * accepts web and store pages plus the schemes its caller names, and logs a warning for the rest.
 * Hand picks the handler that was set or, without one, OpenOnDesktop, which starts xdg-open and
 * waits briefly to see whether it fails.
 */
#include "engine/system/address_opener.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <thread>

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/immortal.h"
#include "base/text.h"
#include "engine/log/engine_log.h"

namespace sw {
namespace {

/// The desktop's opener fails quickly, but on success may live as long as the browser.
constexpr std::chrono::milliseconds longestWaitForFailure{500};

AddressOpener::Handler& TheHandler() {
    static Immortal<AddressOpener::Handler> handler;
    return *handler;
}

constexpr std::string_view webAndStoreSchemes[] = {"http", "https", "samsungapps"};
/// A scheme in a warning is cut short: the text before a colon may be anything a server sent.
constexpr std::size_t longestLoggedScheme = 20;

bool IsOneOf(std::string_view scheme, std::span<const std::string_view> schemes) {
    return !scheme.empty() &&
           std::ranges::any_of(schemes, [&](std::string_view one) { return EqualsIgnoreCase(scheme, one); });
}

// The parameter is an unsigned char because iscntrl is undefined for negative values, which bytes
// of UTF-8 text can be as plain char.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return std::iscntrl(c); });
}

}  // namespace

bool AddressOpener::Open(const std::string& address) {
    return Open(address, {});
}

bool AddressOpener::Open(const std::string& address, std::span<const std::string_view> schemes) {
    const std::string_view scheme = SchemeOf(address);
    // Something must follow the colon: "tel:" has 4 characters, which is not more than 3 + 1, so
    // it is refused.
    const bool named = IsOneOf(scheme, schemes) && address.size() > scheme.size() + 1 && !HasControlCharacter(address);
    if (named || IsWebOrStore(address)) return Hand(address, scheme);
    // Only the scheme is logged: whoever knows a withdrawal link can claim it.
    EngineLog::Warning(fmt::format("Refused to open an address of scheme \"{}\": only web and store pages open here.",
                                   scheme.empty() ? "?" : scheme.substr(0, longestLoggedScheme)));
    return false;
}

bool AddressOpener::IsWebOrStore(std::string_view address) {
    const std::string_view scheme = SchemeOf(address);
    return IsOneOf(scheme, webAndStoreSchemes) && address.substr(scheme.size()).starts_with("://") &&
           !HasControlCharacter(address);
}

std::string_view AddressOpener::SchemeOf(std::string_view address) {
    // Without a colon this is the whole address, which the size comparison below then rejects.
    const std::string_view scheme = address.substr(0, address.find(':'));
    const auto fits = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    const bool isScheme = scheme.size() < address.size() && !scheme.empty() &&
                          std::isalpha(static_cast<unsigned char>(scheme[0])) && std::ranges::all_of(scheme, fits);
    return isScheme ? scheme : std::string_view();
}

void AddressOpener::SetHandler(Handler handler) {
    TheHandler() = std::move(handler);
}

bool AddressOpener::Hand(const std::string& address, std::string_view scheme) {
    // A copy, so the running handler stays alive even if it calls SetHandler.
    const Handler handler = TheHandler() ? TheHandler() : OpenOnDesktop;
    if (handler(address)) return true;
    EngineLog::Warning(fmt::format("No application opens \"{}:\" addresses.", scheme));
    return false;
}

bool AddressOpener::OpenOnDesktop(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // No shell takes part: the address arrives as one argument whatever characters it holds. It
    // begins with a scheme's letter, so it cannot be read as an option.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;

    // Waiting for the child keeps it from staying behind as a zombie. The status is zero only for
    // a normal exit with code 0.
    std::packaged_task reap([child] {
        int status = 0;
        return waitpid(child, &status, 0) == child && status == 0;
    });
    std::future<bool> succeeded = reap.get_future();
    // Detached because the child may run for hours. Unlike one from std::async, this future does
    // not block when it is destroyed.
    std::thread(std::move(reap)).detach();
    // Blocks the caller for up to 500 ms. An exit with code 3 after 100 ms gives false; a child
    // still running at the limit counts as success.
    return succeeded.wait_for(longestWaitForFailure) == std::future_status::timeout || succeeded.get();
}

}  // namespace sw
