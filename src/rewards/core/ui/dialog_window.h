#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"
#include "rewards/core/ui/base_window.h"

namespace sw::TindraWeb3SDK {

struct DialogWindowData {
    static void Describe(TypeBuilder<DialogWindowData>& type);

    Ref<Text> windowTitle;
    Ref<Text> description;
    /// Each child has a `CustomButton`. The first is copied when more are needed.
    Ref<SceneObject> buttonsParent;
};

/// A title, a message and buttons.
class DialogWindow final : public BaseWindow<DialogWindowData> {
public:
    using Action = std::function<void()>;

    using BaseWindow::Show;
    /// A button does not close the dialog unless its action does, and one without an entry in `buttonActions` is not
    /// shown. Without titles or actions there is one "OK" that closes it.
    void Show(std::string_view title, std::string_view content, const std::vector<std::string>& buttonTitles = {},
              const std::vector<Action>& buttonActions = {});

    /// An action that closes this dialog.
    Action HideAction();

protected:
    void Initialize() override {}

private:
    void SetUpButtons(const std::vector<std::string>& titles, const std::vector<Action>& actions);
};

}  // namespace sw::TindraWeb3SDK
