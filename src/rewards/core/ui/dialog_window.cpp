/*
 * Fills a dialog with a title, a shortened message and as many buttons as there are titles, then
 * shows it through the ordinary window route. The buttons are reused from one call to the next, so
 * their old listeners are removed before new ones are added.
 */
#include "rewards/core/ui/dialog_window.h"

#include "base/text.h"
#include "rewards/core/ui/custom_button.h"

namespace sw::TindraWeb3SDK {
namespace {

// Messages often quote a server. A longer one would push the buttons off the screen, and the dialog could not be
// closed.
constexpr std::size_t longestMessage = 450;
constexpr std::size_t mostLines = 10;

// Cuts by length first and by lines second. Twelve short lines become ten and "...", and 500 plain
// letters become 450 and "...". The sizes differ only if something was cut.
std::string Shortened(std::string_view message) {
    std::vector<std::string> lines = Split(Utf8Substring(message, 0, longestMessage), '\n');
    lines.resize(std::min(lines.size(), mostLines));
    const std::string kept = Join(lines, "\n");
    return kept.size() < message.size() ? kept + "..." : kept;
}

}  // namespace

void DialogWindowData::Describe(TypeBuilder<DialogWindowData>& type) {
    type.Field("windowTitle", &DialogWindowData::windowTitle);
    type.Field("description", &DialogWindowData::description);
    type.Field("buttonsParent", &DialogWindowData::buttonsParent);
}

void DialogWindow::Show(std::string_view title, std::string_view content, const std::vector<std::string>& buttonTitles,
                        const std::vector<Action>& buttonActions) {
    data.windowTitle->SetText(title);
    data.description->SetText(Shortened(content));
    // There is no button to fill or copy, so the dialog takes the new texts but is not shown.
    if (data.buttonsParent->Children().empty()) return;

    if (buttonTitles.empty() || buttonActions.empty()) {
        SetUpButtons({"OK"}, {HideAction()});
    } else {
        SetUpButtons(buttonTitles, buttonActions);
    }
    Show();
}

DialogWindow::Action DialogWindow::HideAction() {
    return WhileAlive(this, [this] { Hide(); });
}

void DialogWindow::SetUpButtons(const std::vector<std::string>& titles, const std::vector<Action>& actions) {
    // A reference to the live list, so that copies made below turn up in it. With one child and
    // three titles, a copy is made at index 1 and another at index 2.
    const std::vector<Ref<SceneObject>>& children = data.buttonsParent->Children();
    const Ref<SceneObject> first = children.front();
    // Buttons left over from a longer dialog stay hidden. The loop walks a copy of the list.
    for (const Ref<SceneObject>& child : std::vector(children)) child->SetActive(child == first);

    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i == children.size()) {
            if (!first->GetComponent<CustomButton>()) return;
            first->Copy(data.buttonsParent);
        }
        const auto button = children[i]->GetComponent<CustomButton>();
        if (!button) continue;
        button->SetLabel(titles[i]);
        button->onClick.Clear();
        // An empty action within the list still gives a visible button, one that does nothing when
        // clicked.
        if (i < actions.size() && actions[i]) button->onClick.Subscribe(actions[i]);
        button->Object().SetActive(i < actions.size());
    }
}

}  // namespace sw::TindraWeb3SDK
