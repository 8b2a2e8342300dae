#pragma once

#include <string>

#include "sandbox/ui/outside_page.h"

namespace sw::Sandbox {

/// The platform's browser login. It closes when its code is no longer pending, whoever ended that.
class LoginPage final : public OutsidePage {
public:
    static bool Takes(const std::string& address);
    /// The servers' port changes from run to run.
    static std::string OnPresentHost(const std::string& address);

    explicit LoginPage(const std::string& address);

private:
    Task<> SignIn();
    void Cancel();
    Task<> CloseWhenOver(std::string address);

    std::string verifier;
    std::string method;
};

}  // namespace sw::Sandbox
