#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sw::TindraWeb3SDK {

/// A button with an optional label, icon and badge.
class CustomButton : public Button {
public:
    static void Describe(TypeBuilder<CustomButton>& type);

    void SetLabel(std::string_view text);
    void SetIndicatorActive(bool isActive, std::string_view labelText = {});
    /// Without a sprite the icon is hidden.
    void SetIcon(std::shared_ptr<Sprite> sprite, std::optional<Color> color = {});
    void RequestBack();

    Ref<Text> label;
    Ref<SceneObject> indicator;
    Ref<Text> indicatorLabel;
    Ref<Image> icon;
    bool indicatorActive = false;

protected:
    void OnCreated() override { Initialize(); }
    void OnDestroyed() override { onClick.Unsubscribe(onClickAction); }
    /// An override calls it.
    virtual void Initialize();

    /// For a subclass's own listener.
    Subscription onClickAction = Subscription::None;
    bool initialized = false;
};

}  // namespace sw::TindraWeb3SDK
