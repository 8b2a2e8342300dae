/*
 * Gives the pages of other applications their common behavior: a page takes the focus from the
 * game when it is constructed and gives it back in Close. The helpers change named objects on the
 * page, build JSON requests and read a server's refusal. Those that touch the screen need an open
 * page, because Close empties it.
 */
#include "sandbox/ui/outside_page.h"

#include <nlohmann/json.hpp>

#include "base/json_record.h"
#include "engine/engine.h"
#include "engine/ui/control.h"
#include "engine/ui/text.h"

namespace sw::Sandbox {
namespace {

// Not at once: the game may be in the middle of the call that opens the page.
void SetGameFocused(bool focused) {
    MainLoop::Post([focused] { Engine::SetFocused(focused); });
}

}  // namespace

OutsidePage::OutsidePage(const std::string& templateName) : screen(std::in_place, templateName) {
    SetGameFocused(false);
}

void OutsidePage::Close() {
    // A second Close does nothing, so the focus is given back only once.
    if (!IsOpen()) return;
    screen.reset();
    EndLife();
    SetGameFocused(true);
}

void OutsidePage::SetText(std::string_view name, std::string_view text) const {
    screen->Find<Text>(name).SetText(text);
}

void OutsidePage::SetShown(std::string_view name, bool shown) const {
    screen->Find(name).SetActive(shown);
}

void OutsidePage::SetInteractable(std::string_view name, bool interactable) const {
    screen->Find<Control>(name).interactable = interactable;
}

void OutsidePage::ShowNotice(std::string_view text) const {
    SetText("Notice", text);
    SetShown("Notice", !text.empty());
}

HttpRequest OutsidePage::JsonPost(std::string url, const Json& body) {
    HttpRequest request{.url = std::move(url), .method = "POST", .body = JsonText(body)};
    request.headers.Set("Content-Type", "application/json");
    return request;
}

std::string OutsidePage::ReasonOf(const HttpResponse& response) {
    // With exceptions turned off, a body that is not JSON gives a discarded value, for which
    // `contains` is false. So {"error":"Expired"} gives "Expired", while an empty body or
    // {"error":5} gives the general sentence.
    const Json body = Json::parse(response.body, nullptr, false);
    if (body.contains("error") && body["error"].is_string()) return body["error"];
    return "The server did not answer.";
}

}  // namespace sw::Sandbox
