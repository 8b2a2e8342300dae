#pragma once

#include <memory>
#include <string>

#include "game_framework/core/ui/ui_base_screen.h"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::KVT {
struct TimedUpgrade;
}

namespace sw::Game {

/// The panel that starts or extends a boost for a video. The boost's `maxSeconds` must be above 0.
class UIRVTimeOffer : public KVT::UIBaseScreen {
public:
    static void Describe(TypeBuilder<UIRVTimeOffer>& type);

    static constexpr double secondsPerVideo = 300;
    static inline Ref<UIRVTimeOffer> instance;

    using UIBaseScreen::Show;
    /// Throws `ArgumentError` for an id that names no boost.
    void Show(const std::string& type);
    void Refresh();
    void OnClickClaim();
    void OnClickClose();

    Ref<Text> title;
    /// Optional; gets the boost's icon.
    Ref<Image> icon;
    Ref<SceneObject> star1;
    Ref<SceneObject> star2;
    Ref<SceneObject> star3;
    Ref<Image> progressFill;
    /// Shows the boost's effect while it is not running.
    Ref<Text> timeRemaining;
    Ref<SceneObject> claimButton;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void OnVideoEnded(bool isRewarded);

    std::string boostType;
    std::shared_ptr<KVT::TimedUpgrade> boost;
    double lastRefresh = 0;
};

/// The label of a boost's button: its name, or its time left while it runs.
class UITimedUpgradeRV : public Component {
public:
    static void Describe(TypeBuilder<UITimedUpgradeRV>& type);

    std::string upgadeType;
    Ref<Text> buttonTitle;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;

    std::shared_ptr<KVT::TimedUpgrade> upgrade;
    double lastRefresh = 0;
};

}  // namespace sw::Game
