#pragma once

#include <optional>
#include <string>

#include "sandbox/core/stand_in.h"
#include "sandbox/payment/payment_page.h"

namespace sw::Sandbox {

/// The payment service's plug-in: its web view and its alert.
class PaymentPluginStandIn final : public StandIn {
public:
    explicit PaymentPluginStandIn(Sandbox& itsSandbox);

    /// Hands the game a message of the page, on another thread as the plug-in does, and waits for that thread.
    void SendFromPage(const std::string& message) const;

private:
    void Create(std::string newAddress, Platform::PluginObject newListener);
    void Show();
    void Receive(const std::string& message);
    void ShowAlert(const std::string& title, const std::string& message);
    void SendType(std::string_view type) const;
    bool IsShown() const { return page && page->IsOpen(); }

    std::string address;
    Platform::PluginObject listener;
    std::optional<PaymentPage> page;
    std::optional<Overlay> alert;
};

}  // namespace sw::Sandbox
