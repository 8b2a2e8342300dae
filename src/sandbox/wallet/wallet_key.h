#pragma once

#include <string>
#include <string_view>

namespace sw::Sandbox {

/// A sandbox wallet's key. Addresses look like a real chain's, but the signatures are Ed25519 with the public key in
/// front, which no real chain accepts.
class WalletKey {
public:
    static WalletKey Create();
    /// From what `Secret()` gave. Throws `FormatError`.
    explicit WalletKey(std::string_view secret);

    std::string Secret() const;
    std::string Address() const;
    std::string Sign(std::string_view message) const;
    static bool Verify(std::string_view address, std::string_view message, std::string_view signature);

private:
    std::string seed;
};

}  // namespace sw::Sandbox
