#pragma once

#include <functional>
#include <string>

#include "sandbox/ui/outside_page.h"

namespace sw::Sandbox {

/// The payment service's web app: sign up, link an account, withdraw.
class PaymentPage final : public OutsidePage {
public:
    /// Takes the type of a message for the game.
    using Sender = std::function<void(std::string type)>;

    PaymentPage(const std::string& address, Sender itsSender);

    void Load(const std::string& address);
    void Receive(const Json& message);

private:
    void SignUp();
    void Link();
    void Withdraw();
    Task<> Change(std::string action, Json body, std::string successMessage, std::string confirmation);
    Task<> Refresh();
    void ShowSummary(const Json& summary);
    void SetBusy(bool busy) const;
    Task<HttpResponse> Ask(HttpRequest request) const;

    Sender send;
    std::string appId;
    std::string account;
    int withdrawableSats = 0;
};

}  // namespace sw::Sandbox
