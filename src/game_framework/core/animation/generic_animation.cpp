/*
 * Plays preset entries on an animator and reports their hit and end. The clip's event, the delayed
 * call in `lastFinishedCall` and the next `PlayAnimation` all end a play through
 * `OnAnimationFinished`. `currentAnimData` is the entry whose items are shown, be it a play or a
 * pose, while `forcePlaying` is set by plays alone. `playsStarted` numbers the plays, so that code
 * which has just run a callback can tell whether another began meanwhile.
 */
#include "game_framework/core/animation/generic_animation.h"

#include "base/format.h"

namespace sw::KVT {
namespace {

// Both are emptied first, so that a callback may set them for the next play.
void CallOnce(GenericAnimation::Callback& callback, Event<>& listeners) {
    const auto dueCallback = std::exchange(callback, nullptr);
    const auto dueListeners = std::exchange(listeners, {});
    if (dueCallback) dueCallback();
    dueListeners.Raise();
}

}  // namespace

void GenericAnimation::Describe(TypeBuilder<GenericAnimation>& type) {
    type.Base<Component>();
    type.Field("animator", &GenericAnimation::animator);
    type.Field("preset", &GenericAnimation::preset);
    type.Action("CancelAnimation", &GenericAnimation::CancelAnimation);
    type.Action("OnAnimationHit", &GenericAnimation::OnAnimationHit);
    type.Action("OnAnimationFinished", &GenericAnimation::OnAnimationFinished);
}

void GenericAnimation::OnCreated() {
    if (preset) preset = CopyAsset(*preset);
}

void GenericAnimation::CancelCurrentAnimation() {
    if (const auto entry = std::exchange(currentAnimData, nullptr)) entry->OnCancel();
    forcePlaying = false;
    if (animator) animator->SetSpeed(1);
}

bool GenericAnimation::IsPlayingAnimation(const std::string& type) const {
    return type.empty() ? forcePlaying : currentAnimData && currentAnimData->type == type;
}

void GenericAnimation::PlayAnimation(const std::string& type, float speed, bool overrideCurrentForce,
                                     Callback onComplete, Callback onHit) {
    // A refused play drops its callbacks uncalled and raises no event.
    if (!overrideCurrentForce && forcePlaying) return;
    // The running play is finished before the new type is looked up, so an unknown type still ends
    // it.
    if (currentAnimData) OnAnimationFinished();
    const auto entry = EntryOf(type);
    // A callback of the finished play may have started another, which this one replaces.
    if (currentAnimData) CancelAnimation();
    // After `CancelCurrentAnimation` the old play's timer is still pending, and would finish the
    // new play too early.
    CancelTimedEnd();

    ++playsStarted;
    onAnimationHit = onHit;
    onAnimationFinished = onComplete;
    currentAnimData = entry;
    entry->OnPlay();
    animator->SetSpeed(speed);
    animator->Play(entry->sequenceName);
    // At speed 0 no end is timed, so something else must finish the play. Otherwise a clip of 2
    // seconds at speed 0.5 ends after 2 / 0.5 = 4 seconds.
    if (speed != 0) {
        lastFinishedCall = CInvoker::InvokeDelayedCancelable(WhileAlive(this, [this] { OnAnimationFinished(); }),
                                                             entry->clipLength / speed);
    }
    forcePlaying = true;
    // The listeners get the callbacks too, which is why they were copied above and not moved.
    onAnimationPlay.Raise(type, speed, overrideCurrentForce, onComplete, onHit);
}

void GenericAnimation::PlayAnimation(const std::string& type, Callback onComplete, Callback onHit) {
    PlayAnimation(type, 1, true, std::move(onComplete), std::move(onHit));
}

void GenericAnimation::SetAnimationTime(const std::string& type, float time) {
    // Looked up first, so that an unknown type throws with the current entry untouched.
    const auto entry = EntryOf(type);
    if (const auto previous = std::exchange(currentAnimData, entry); previous && previous != entry)
        previous->OnCancel();
    entry->OnPlay();
    animator->SetSpeed(0);
    animator->Play(entry->sequenceName, time);
    onAnimationSetTime.Raise(type, time);
}

void GenericAnimation::OnAnimationHit() {
    CallOnce(onAnimationHit, onAnimationEventHit);
}

void GenericAnimation::OnAnimationFinished() {
    CancelTimedEnd();
    const std::uint64_t play = playsStarted;
    // Makes up for a hit that the clip has not reported. After a reported one the callback is
    // empty, so it does not run twice.
    OnAnimationHit();
    // A hit callback that started the next play has finished this one on the way.
    if (play != playsStarted) return;
    // Comes before the completion, so that a play started by a completion callback is not
    // cancelled here.
    CancelAnimation();
    CallOnce(onAnimationFinished, onAnimationEventFinished);
}

std::shared_ptr<AnimationPreset::AnimationData> GenericAnimation::EntryOf(const std::string& type) const {
    auto entry = preset ? preset->Find(type) : nullptr;
    if (!entry) throw ArgumentError(Format("The preset of '{0}' has no animation \"{1}\".", Object().Path(), type));
    return entry;
}

void GenericAnimation::CancelTimedEnd() {
    std::exchange(lastFinishedCall, {}).Cancel();
}

}  // namespace sw::KVT
