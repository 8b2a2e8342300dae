#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/plugin_bridge.h"

namespace sw::ZBD {

/// Shows the payment service's web app in the plug-in's web view, and exchanges messages with the page.
/// An error of the plug-in is logged and changes nothing else: a show or close is always announced.
class ZBDModalController final : public Component {
public:
    static Ref<ZBDModalController> Instance() { return instance; }

    /// Creates the web view, hidden.
    void LoadWebView();
    void ShowModal();
    /// `ShowModal`, as a task that ends when the web view closes.
    Task<> ShowUntilClosed();
    void CloseModal();
    bool IsModalVisible() const { return modalVisible; }
    /// It carries secrets.
    static std::string BuildWebviewUrl();

    static bool WebAppLoaded();
    static void OnPageLoaded();
    /// Dropped until the page has said that it is ready.
    static void SendWebViewMessage(const std::string& message);
    static void SendShowWebviewMessage();

    /// Any thread may call these two. What the message asks for happens in the dispatcher's next frame step.
    static void HandleWebviewMessage(const std::string& message);
    /// The entry for an iOS plug-in.
    static void OnWebviewMessage(const std::string& message);

    /// Adds the stored affiliate parameters.
    static void OpenUrl(std::string url);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline Ref<ZBDModalController> instance;
    Platform::PluginObject webViewActivity;
    bool modalVisible = false;
    bool webPageLoaded = false;
    bool didStartWebView = false;
};

}  // namespace sw::ZBD
