/*
 * Shows skills and stat effects on screen. `UISkillDisplay` writes its texts once per `Refresh`,
 * while `UISkillIcon` stays live from two sources: the skill's events switch objects on and off,
 * and `OnFrame` reads the progress for the fills and the countdown. `UISkillList` builds its
 * panels anew whenever the local player's skill collection changes, and hands each panel one skill
 * through `ISkillDisplay`. The stat list makes one line for each value it is given.
 */
#include "game_framework/model/stats/skill_displays.h"

#include "base/rounding.h"
#include "base/time_span.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/stats/skill_collection.h"

namespace sw::KVT {
namespace {

// Lets a layout leave out the optional objects: a null one is passed over.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UISkillDisplay::Describe(TypeBuilder<UISkillDisplay>& type) {
    type.Base<Component>();
    type.Field("icon", &UISkillDisplay::icon);
    type.Field("name", &UISkillDisplay::name);
    type.Field("description", &UISkillDisplay::description);
    type.Field("cooldown", &UISkillDisplay::cooldown);
    type.Field("duration", &UISkillDisplay::duration);
    type.Field("effects", &UISkillDisplay::effects);
}

// Writes a snapshot and subscribes to nothing, so a cooldown that changes with the player's stats
// shows its new time only after another call. Widgets that are not set are skipped.
void UISkillDisplay::Refresh(std::shared_ptr<Skill> skill) {
    if (!skill) throw ArgumentError("There is no skill to show.");
    if (name) name->SetText(skill->name);
    if (description) description->SetText(skill->description);
    if (cooldown) cooldown->SetText(ToText(skill->CooldownTime()) + "s Cooldown");
    if (duration) duration->SetText(skill->Duration() > 0 ? ToText(skill->Duration()) + "s Duration" : "Instant");
    if (effects) effects->SetText(skill->stats.GetCompleteAffectString("\n"));
    if (icon) icon->SetSprite(skill->icon);
}

void UISkillIcon::Describe(TypeBuilder<UISkillIcon>& type) {
    type.Base<Component>();
    type.Field("durationFill", &UISkillIcon::durationFill);
    type.Field("cooldownFill", &UISkillIcon::cooldownFill);
    type.Field("icon", &UISkillIcon::icon);
    type.Field("timer", &UISkillIcon::timer);
    type.Field("lockedOverlay", &UISkillIcon::lockedOverlay);
    type.Field("levelLock", &UISkillIcon::levelLock);
    type.Field("activateDuringSkillDuration", &UISkillIcon::activateDuringSkillDuration);
    type.Field("activateDuringSkillCooldown", &UISkillIcon::activateDuringSkillCooldown);
    type.Field("selected", &UISkillIcon::selected);
    type.Action("Cast", &UISkillIcon::Cast);
    type.Action("Select", &UISkillIcon::Select);
}

void UISkillIcon::Refresh(std::shared_ptr<Skill> shown) {
    // The skill shown before would otherwise go on switching this icon's objects.
    if (skill) {
        // This also covers showing the same skill again, which would otherwise be subscribed
        // twice.
        skill->onCast.UnsubscribeAll(this);
        skill->onFinish.UnsubscribeAll(this);
        skill->onReady.UnsubscribeAll(this);
    }
    skill = std::move(shown);
    // `cooldownFill` and `icon` are used without a check and must be set; the other widgets may be
    // absent.
    cooldownFill->fillAmount = 0;
    if (durationFill) durationFill->fillAmount = 0;
    if (timer) timer->SetText("");
    // -1 stands for a ready skill, whose text is empty, and so matches the text just written.
    shownSecondsLeft = -1;
    SetActive(activateDuringSkillCooldown, false);
    SetActive(activateDuringSkillDuration, false);
    if (!skill) {
        icon->SetEnabled(false);
        // An icon without a skill keeps this full overlay, since `OnFrame` returns early while
        // there is no skill.
        if (durationFill) durationFill->fillAmount = 1;
        return;
    }
    icon->SetEnabled(true);
    icon->SetSprite(skill->icon);
    SetActive(lockedOverlay, skill->IsLocked());
    if (levelLock) levelLock->SetText(ToText(skill->levelLock));
    skill->onCast.Subscribe(this, [this] {
        SetActive(activateDuringSkillCooldown, true);
        SetActive(activateDuringSkillDuration, true);
    });
    skill->onFinish.Subscribe(this, [this] { SetActive(activateDuringSkillDuration, false); });
    skill->onReady.Subscribe(this, [this] { SetActive(activateDuringSkillCooldown, false); });
}

void UISkillIcon::Cast() {
    // The lock is taken from the overlay, which `Refresh` sets from `IsLocked`, so a skill that
    // has since been unlocked needs another `Refresh` before it can be cast here.
    if (lockedOverlay && lockedOverlay->IsActiveSelf()) return;
    if (skill) skill->Cast({}, false);
}

std::string UISkillIcon::GetTimeLeftString() const {
    if (!skill || skill->isReady) return "";
    const TimeSpan left = TimeSpan::FromSeconds(skill->CooldownSecondsLeft());
    // 65 seconds left give "1:05".
    return Format("{0:D1}:{1:D2}", left.Minutes(), left.Seconds());
}

void UISkillIcon::OnFrame() {
    if (!skill) return;
    // One second into a 4 s cooldown `CooldownDt` is 0.25, so 0.75 of the icon stays covered.
    // `isReady` has the last word, as it is set by a timer of its own and not by this progress.
    cooldownFill->fillAmount = skill->isReady ? 0 : 1 - skill->CooldownDt();
    // The text changes once a second, so it is written only then.
    const auto secondsLeft =
        skill->isReady ? -1 : TimeSpan::FromSeconds(skill->CooldownSecondsLeft()).Ticks() / TimeSpan::ticksPerSecond;
    // Whole seconds are compared, cut off and not rounded. With 0.4 s left the value is 0 and the
    // text "0:00"; once the skill is ready it is -1, which differs from 0 and so clears the text.
    if (timer && secondsLeft != shownSecondsLeft) timer->SetText(GetTimeLeftString());
    shownSecondsLeft = secondsLeft;
    if (skill->isActive && durationFill) {
        durationFill->fillAmount = 1 - skill->DurationDt();
    } else if (durationFill && durationFill->fillAmount > 0) {
        // Reached once after the skill ends; from then on the fill is 0 and the condition above
        // fails.
        durationFill->fillAmount = 0;
    }
}

void UISkillList::Describe(TypeBuilder<UISkillList>& type) {
    type.Base<Component>();
    type.Field("templateItemDisplay", &UISkillList::templateItemDisplay);
    type.Field("listParent", &UISkillList::listParent);
    type.Action("Refresh", &UISkillList::Refresh);
}

void UISkillList::OnCreated() {
    // The template is only a pattern to copy, so it stays hidden itself; `Refresh` switches each
    // copy on.
    templateItemDisplay->SetActive(false);
}

void UISkillList::OnStarted() {
    const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer;
    const Ref<EntitySkillCollection> skills = player ? player->skills : nullptr;
    // At the start a missing player or collection is an error, because there would be nothing to
    // subscribe to. `Refresh` just leaves the list empty in that case.
    if (!skills) throw InvalidOperationError("The skill list needs a local player with skills.");
    skills->onCollectionChanged.Subscribe(this, &UISkillList::Refresh);
    Refresh();
}

void UISkillList::Refresh() {
    for (const Ref<SceneObject>& panel : std::exchange(panels, {})) {
        if (panel) panel->Destroy();
    }
    const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer;
    const Ref<EntitySkillCollection> skills = player ? player->skills : nullptr;
    if (!skills) return;
    // Sorted as a copy, since the collection's own list is read-only here and keeps the order of
    // adding. The sort is stable: skills added to slots 2, 0 and 2 show as slot 0, then both of
    // slot 2 in the order they were added.
    std::vector<EntitySkillCollection::SavedSkill> entries = skills->List();
    std::ranges::stable_sort(entries, {}, &EntitySkillCollection::SavedSkill::slotID);
    for (const EntitySkillCollection::SavedSkill& entry : entries) {
        const Ref<SceneObject> panel = templateItemDisplay->Copy(listParent);
        panel->SetActive(true);
        // Remembered before the display is looked up, so that even if that throws, the next
        // `Refresh` destroys this panel.
        panels.push_back(panel);
        const Ref<ISkillDisplay> display = panel->GetComponent<ISkillDisplay>();
        if (!display) throw InvalidOperationError("The template of the skill list shows no skill.");
        display->Refresh(entry.skill);
    }
}

void UIStatAffectListItem::Describe(TypeBuilder<UIStatAffectListItem>& type) {
    type.Base<Component>();
    type.Field("statName", &UIStatAffectListItem::statName);
    type.Field("statAffect", &UIStatAffectListItem::statAffect);
}

void UIStatAffectListItem::Refresh() {
    // A saved stat may no longer be registered: it shows its bare number.
    statName->SetText(data.stat ? data.stat->name : "");
    // Halves go to the even neighbour: 2.5 is rounded to 2 and 3.5 to 4.
    statAffect->SetText(data.stat ? data.stat->GetAffectString(data.value) : ToText(RoundHalfEven(data.value)));
}

void UIStatAffectList::Describe(TypeBuilder<UIStatAffectList>& type) {
    type.Base<BaseUIList>();
}

void UIStatAffectList::BuildList(const std::vector<StatValue>& data) {
    // The base goes first, so that the lines are added to the list after its own build step; they
    // keep the order of `data`.
    BaseUIList::BuildList();
    for (const StatValue& value : data) AddItem(value);
}

}  // namespace sw::KVT
