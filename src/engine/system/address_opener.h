#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sw {

/// Hands an address to the browser, or to whichever application takes its scheme. Main thread only.
class AddressOpener {
public:
    /// Returns whether some application took the address.
    using Handler = std::function<bool(const std::string& address)>;

    /// False, with a warning in the log, when nothing takes it. Addresses may come from servers, so one without a
    /// scheme or of a local file is refused before any handler sees it.
    static bool Open(const std::string& address);
    /// For an address that a server chose: only a web page or a store's own page, else false with a warning.
    static bool OpenWebOrStore(const std::string& address);
    /// "http://", "https://" or "samsungapps://", in any case.
    static bool IsWebOrStore(std::string_view address);

    /// Replaces `OpenOnDesktop`; an empty handler brings that back.
    static void SetHandler(Handler handler);

private:
    static bool OpenOnDesktop(const std::string& address);
};

}  // namespace sw
