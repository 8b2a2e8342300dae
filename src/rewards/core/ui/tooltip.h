#pragma once

#include <queue>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace sw::TindraWeb3SDK {

/// A bubble of text that stays for a moment and fades out.
class Tooltip : public Component {
public:
    static void Describe(TypeBuilder<Tooltip>& type);

    /// `position` is in the world, which on a screen canvas means pixels.
    virtual void Show(const std::string& info, Vec3 position);
    void HideInstant();

    /// Seconds, the fade included.
    float visibleDuration = 2;
    bool closeOnFinish = true;
    Ref<CanvasGroup> background;
    Ref<Text> message;
    float fadeDuration = 1;

protected:
    void OnStarted() override;
    virtual float VisibleDuration() const { return visibleDuration; }
    void ShowInPlace(const std::string& info);

private:
    Task<> HideLater();

    Task<> hidingRoutine;
};

/// Shows messages one after another, where the layout puts it. Keep it outside any `WindowRegistrar`, which would take
/// it for the tooltip.
class Toast final : public Tooltip {
public:
    static void Describe(TypeBuilder<Toast>& type);

    /// The one created last.
    static Ref<Toast> Instance() { return instance; }
    /// Does nothing without a toast in the scene.
    static void MakeToast(std::string message);

    Ref<SceneObject> box;

protected:
    void OnCreated() override { instance = this; }

private:
    void EnqueueMessage(std::string text);
    Task<> DisplayQueue();

    static inline Ref<Toast> instance;
    std::queue<std::string> messageQueue;
    Task<> displaying;
};

}  // namespace sw::TindraWeb3SDK
