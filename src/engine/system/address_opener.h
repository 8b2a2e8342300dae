#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace sw {

/// Hands an address to the browser, or to whichever application takes its scheme. Main thread only.
///
/// Addresses come from servers, remote configuration and settings, so only web pages and the stores' own pages open
/// unless the caller names another scheme: a script, a data page or an intent would run in the browser or reach
/// other applications.
class AddressOpener {
public:
    /// Returns whether some application took the address.
    using Handler = std::function<bool(const std::string& address)>;

    /// A web page or a store's own page (`IsWebOrStore`). False, with a warning in the log, for any other address and
    /// when nothing takes it.
    static bool Open(const std::string& address);
    /// As `Open`, and also an address of one of `schemes` (compared in any case), for a flow that hands its own kind
    /// of address to another application.
    static bool Open(const std::string& address, std::span<const std::string_view> schemes);

    /// "http", "https" or "samsungapps", in any case, followed by "://", and no control character anywhere.
    static bool IsWebOrStore(std::string_view address);
    /// The text before the first ':' when it is a scheme (a letter, then letters, digits, '+', '-' or '.'), else "".
    static std::string_view SchemeOf(std::string_view address);

    /// Replaces `OpenOnDesktop`; an empty handler brings that back.
    static void SetHandler(Handler handler);

private:
    static bool Hand(const std::string& address, std::string_view scheme);
    static bool OpenOnDesktop(const std::string& address);
};

}  // namespace sw
