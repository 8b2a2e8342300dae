#pragma once

#include <string>

#include "sandbox/ui/outside_page.h"

namespace sw::Sandbox {

/// The Lightning wallet that a withdraw link opens. It claims the sats only when the player says so.
class WalletPage final : public OutsidePage {
public:
    static bool Takes(const std::string& address);

    explicit WalletPage(const std::string& address);

private:
    Task<> ReadOffer(std::string address);
    Task<> Claim();

    std::string claimUrl;
};

}  // namespace sw::Sandbox
