#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "engine/net/http.h"
#include "sandbox/ui/overlay.h"

namespace sw::Sandbox {

/// A screen of another application. As on a phone, the game loses the focus to it and gets that back when it closes.
class OutsidePage : public Tracked {
public:
    bool IsOpen() const { return screen.has_value(); }
    /// Also ends the page's tasks and subscriptions.
    void Close();

protected:
    explicit OutsidePage(const std::string& templateName);

    void SetText(std::string_view name, std::string_view text) const;
    void SetShown(std::string_view name, bool shown) const;
    void SetInteractable(std::string_view name, bool interactable) const;
    /// In the object "Notice", which an empty text hides.
    void ShowNotice(std::string_view text) const;

    static HttpRequest JsonPost(std::string url, const Json& body);
    /// The server's reason for a refusal, or else that there was no answer.
    static std::string ReasonOf(const HttpResponse& response);

    std::optional<Overlay> screen;
};

}  // namespace sw::Sandbox
