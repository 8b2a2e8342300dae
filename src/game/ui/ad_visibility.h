#pragma once

#include "engine/scene/component.h"

namespace sw::Game {

/// Keeps its object's children hidden until a rewarded video is available. After that it looks no more, until it is
/// enabled again.
class RVRefresh : public Component {
protected:
    void OnEnabled() override;

private:
    Task<> WaitForVideo();
};

/// Hides `target`, and keeps its own object only in review mode.
class UIAndroidAdIcon : public Component {
public:
    static void Describe(TypeBuilder<UIAndroidAdIcon>& type);

    Ref<SceneObject> target;

protected:
    void OnStarted() override;

private:
    void ApplyReviewMode();
};

}  // namespace sw::Game
