/*
 * Shows a short text, waits, fades it out and may switch the object off. Toast builds on this with
 * a queue: one running task shows the messages in the order they came, and a new message starts
 * that task only if none is running.
 */
#include "rewards/core/ui/tooltip.h"

#include "base/clock.h"
#include "engine/ui/ui_rect.h"

namespace sw::TindraWeb3SDK {

void Tooltip::Describe(TypeBuilder<Tooltip>& type) {
    type.Base<Component>();
    type.Field("visibleDuration", &Tooltip::visibleDuration);
    type.Field("closeOnFinish", &Tooltip::closeOnFinish);
    type.Field("background", &Tooltip::background);
    type.Field("message", &Tooltip::message);
    type.Field("fadeDuration", &Tooltip::fadeDuration);
}

// A tooltip that was switched off when it was registered starts only after its first show.
void Tooltip::OnStarted() {
    // A show may have come before the start step, and clearing the alpha then would blank its
    // text.
    if (hidingRoutine.IsDone()) background->alpha = 0;
}

void Tooltip::Show(const std::string& info, Vec3 position) {
    ShowInPlace(info);
    // The new text may change the bubble's size, so the layout is settled before the bubble is
    // placed.
    if (const auto rect = GetComponent<UiRect>()) rect->RebuildLayout();
    Object().SetPosition(position);
    Object().SetRotation(Quat());
}

void Tooltip::ShowInPlace(const std::string& info) {
    message->SetText(info);
    background->alpha = 1;
    // The object must be active before the routine starts, as routines do not go on while it is
    // inactive. Stopping the old routine gives a repeated show its full time.
    Object().SetActive(true);
    hidingRoutine.Stop();
    hidingRoutine = StartRoutine(HideLater());
}

void Tooltip::HideInstant() {
    hidingRoutine.Stop();
    if (closeOnFinish) Object().SetActive(false);
}

Task<> Tooltip::HideLater() {
    // With the defaults it waits 2 - 1 = 1 second and fades for 1 more; 0.25 seconds into the fade
    // the alpha is 0.75. A fade longer than the whole duration starts at once. A fade of zero
    // skips the loop, and with it the division.
    co_await GameDelay(std::max(VisibleDuration() - fadeDuration, 0.0f));
    const float startAlpha = background->alpha;
    for (float elapsed = 0; elapsed < fadeDuration; elapsed += Clock::DeltaTime()) {
        background->alpha = startAlpha * (1 - elapsed / fadeDuration);
        co_await NextFrame();
    }
    background->alpha = 0;
    if (closeOnFinish) Object().SetActive(false);
}

void Toast::Describe(TypeBuilder<Toast>& type) {
    type.Base<Tooltip>();
    type.Field("box", &Toast::box);
}

void Toast::MakeToast(std::string message) {
    if (instance) instance->EnqueueMessage(std::move(message));
}

void Toast::EnqueueMessage(std::string text) {
    messageQueue.push(std::move(text));
    // The running task takes the new message from the queue in its turn.
    if (!displaying.IsDone()) return;
    box->SetActive(true);
    // Not a routine: it must outlast the fade that switches the object off.
    displaying = DisplayQueue();
}

Task<> Toast::DisplayQueue() {
    while (!messageQueue.empty()) {
        const std::string oldest = std::move(messageQueue.front());
        messageQueue.pop();
        ShowInPlace(oldest);
        // Waits for the whole time, fade included, so with the default 2 seconds three queued
        // messages appear at about 0, 2 and 4 seconds.
        co_await GameDelay(VisibleDuration());
    }
}

}  // namespace sw::TindraWeb3SDK
