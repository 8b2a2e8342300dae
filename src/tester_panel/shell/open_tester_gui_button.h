#pragma once

#include "engine/scene/component.h"

namespace sw::Halvex::TesterGUI {

/// Makes the canvas `Button` on its object open the panel.
class OpenTesterGUIButton final : public Component {
public:
    static void Describe(TypeBuilder<OpenTesterGUIButton>& type);

    /// Gives the button its usual caption.
    void Reset();

    bool openOnStart = false;

private:
    void OnStarted() override;
    void OnClick();
};

}  // namespace sw::Halvex::TesterGUI
