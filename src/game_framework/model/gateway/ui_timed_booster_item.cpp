/*
 * Binds a boost to its item on screen: Init subscribes to the boost's events, which then show,
 * hide and refresh the item.
 */
#include "game_framework/model/gateway/ui_timed_booster_item.h"

#include "engine/log/engine_log.h"

namespace sw::KVT {

void UITimedBoosterItem::Describe(TypeBuilder<UITimedBoosterItem>& type) {
    type.Base<UIBaseScreen>();
    type.Field("timedUpgradeID", &UITimedBoosterItem::timedUpgradeID);
    type.Field("icon", &UITimedBoosterItem::icon);
    type.Field("time", &UITimedBoosterItem::time);
    type.Field("affect", &UITimedBoosterItem::affect);
}

void UITimedBoosterItem::Init(std::shared_ptr<TimedUpgrade> boost) {
    if (!boost) throw ArgumentError(Format("There is no boost with the id \"{0}\".", timedUpgradeID));
    upgrade = std::move(boost);
    icon->SetSprite(upgrade->icon);
    if (affect) affect->SetText(upgrade->affectDescription);

    upgrade->onBegin.Subscribe(this, [this] {
        EngineLog::Info(timedUpgradeID + " started");
        Show();
    });
    upgrade->onExpire.Subscribe(this, [this] { Hide(); });
    upgrade->onValueChanged.Subscribe(this, &UITimedBoosterItem::RefreshTime);
    RefreshTime();
    // A boost that already runs may have raised onBegin before the subscription above, so the item
    // has to show itself here.
    if (upgrade->isActive) Show();
}

void UITimedBoosterItem::RefreshTime() {
    // A permanent boost still has an end time, which would otherwise appear as a countdown.
    time->SetText(upgrade->isPermament ? "" : upgrade->GetTimeLeftString());
}

}  // namespace sw::KVT
