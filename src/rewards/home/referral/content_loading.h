#pragma once

#include "engine/ui/image.h"

namespace sw::TindraWeb3SDK {

/// A loading overlay over the rewards windows that follows the request queue. The queue finishes as soon as it has
/// started its calls, so the overlay stays until its bar, which a driver on the panel fills, is full.
class ContentLoading final : public Component {
public:
    static void Describe(TypeBuilder<ContentLoading>& type);

    void OnStartProcessingRequests();
    void OnFinishProcessingRequests();

    Ref<SceneObject> panel;
    /// Its fill reaches exactly 1 when the loading look has run.
    Ref<Image> loadingProcessBar;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Task<> WaitForEndOfLoading();

    AnyTask awaitLoadingEndRoutine;
};

/// Fills an image from 0 to 1 in `seconds` each time its object is shown.
class LoadingBarFill final : public Component {
public:
    static void Describe(TypeBuilder<LoadingBarFill>& type);

    Ref<Image> bar;
    float seconds = 0.4f;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    float elapsed = 0;
};

}  // namespace sw::TindraWeb3SDK
