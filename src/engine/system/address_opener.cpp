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

bool IsScheme(const std::string& text) {
    const auto fits = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) && std::ranges::all_of(text, fits);
}

}  // namespace

bool AddressOpener::Open(const std::string& address) {
    // Only the scheme is logged: whoever knows a withdrawal link can claim it.
    const std::string scheme = address.substr(0, address.find(':'));
    if (scheme == address || !IsScheme(scheme) || EqualsIgnoreCase(scheme, "file") ||
        std::ranges::any_of(address, [](unsigned char c) { return std::iscntrl(c); })) {
        EngineLog::Warning("Refused to open an address that is malformed or names a local file.");
        return false;
    }
    const Handler handler = TheHandler() ? TheHandler() : OpenOnDesktop;
    if (handler(address)) return true;
    EngineLog::Warning(fmt::format("No application opens \"{}:\" addresses.", scheme));
    return false;
}

bool AddressOpener::OpenWebOrStore(const std::string& address) {
    if (IsWebOrStore(address)) return Open(address);
    // A script, a data page or an intent would run in the browser or reach other applications.
    const std::string scheme = address.substr(0, std::min(address.find(':'), std::size_t{20}));
    EngineLog::Warning(fmt::format("Refused to open an address of scheme \"{}\": only web and store pages open.",
                                   IsScheme(scheme) ? scheme : std::string("?")));
    return false;
}

bool AddressOpener::IsWebOrStore(std::string_view address) {
    const std::size_t end = address.find("://");
    if (end == std::string_view::npos) return false;
    const std::string_view scheme = address.substr(0, end);
    return EqualsIgnoreCase(scheme, "http") || EqualsIgnoreCase(scheme, "https") ||
           EqualsIgnoreCase(scheme, "samsungapps");
}

void AddressOpener::SetHandler(Handler handler) {
    TheHandler() = std::move(handler);
}

bool AddressOpener::OpenOnDesktop(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;

    std::packaged_task reap([child] {
        int status = 0;
        return waitpid(child, &status, 0) == child && status == 0;
    });
    std::future<bool> succeeded = reap.get_future();
    std::thread(std::move(reap)).detach();
    return succeeded.wait_for(longestWaitForFailure) == std::future_status::timeout || succeeded.get();
}

}  // namespace sw
