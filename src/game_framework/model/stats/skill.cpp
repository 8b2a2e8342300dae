/*
 * Runs a skill's cast from start to finish and works out how far its duration and cooldown have
 * come. `Cast` sets the flags and the cast time, runs the template, raises `onCast` and leaves two
 * delayed calls to raise `onFinish` and `onReady`. The progress methods ignore the flags and
 * compare game time with `lastCastTime` at each call. An upgradable skill leaves its saved state
 * to a purchasable item, whose level changes lead to `UpdateStats`.
 */
#include "game_framework/model/stats/skill.h"

#include "base/clock.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/purchasables/levelled_item.h"

namespace sw::KVT {

void SkillExecutable::Describe(TypeBuilder<SkillExecutable>& type) {
    type.Base<Component>();
}

void Skill::Describe(TypeBuilder<Skill>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("icon", &Skill::icon);
    builder.Field("template", &Skill::skillTemplate);
    builder.Field("description", &Skill::description);
    builder.Field("levelLock", &Skill::levelLock);
    builder.Field("baseDuration", &Skill::baseDuration);
    builder.Field("baseCooldownTime", &Skill::baseCooldownTime);
    builder.Field("castType", &Skill::castType);
    builder.Field("projectedRadius", &Skill::projectedRadius);
    builder.Field("projectedTexture", &Skill::projectedTexture);
    builder.Field("fixedStats", &Skill::fixedStats);
}

void Skill::OnEnabled() {
    // Far enough back to read as long over: at game time 10 with a cooldown of 6 s, 1000009 / 6 is
    // clamped to 1.
    lastCastTime = neverCast;
}

float Skill::CooldownTime() const {
    const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer;
    const float reduction =
        player ? static_cast<float>(player->combinedStats.GetStatValueAsPercentageDt("cooldown.reduce")) : 1;
    // The stat divides the time and is not subtracted from it, so higher values shorten the
    // cooldown by ever smaller steps: a factor of 2 makes 6 s into 3 s, a factor of 3 makes it 2
    // s.
    return baseCooldownTime * (1 / reduction);
}

float Skill::CooldownDt() const {
    const float cooldown = CooldownTime();
    return cooldown > 0 ? std::clamp(SinceCast() / cooldown, 0.f, 1.f) : 1;
}

float Skill::CooldownSecondsLeft() const {
    return std::max(CooldownTime() - SinceCast(), 0.f);
}

float Skill::DurationDt() const {
    const float duration = Duration();
    return duration > 0 ? std::clamp(SinceCast() / duration, 0.f, 1.f) : 1;
}

float Skill::DurationSecondsLeft() const {
    return std::max(Duration() - SinceCast(), 0.f);
}

void Skill::Cast(std::optional<Vec3> pos, bool forceCast) {
    if (!isReady && !forceCast) return;
    // The flags change before the template runs and `onCast` is raised, because the skill
    // collection reads `isActive` in its handler to decide whose stats count.
    isReady = false;
    isActive = true;
    lastCastTime = static_cast<float>(Clock::GameTime());
    if (skillTemplate) {
        const Ref<SceneObject> instance = skillTemplate->Copy({}, [&](SceneObject& copy) {
            copy.SetPosition(pos.value_or(Vec3()));
            copy.SetRotation(Quat(1, 0, 0, 0));
        });
        const Ref<SkillExecutable> executable = instance->GetComponent<SkillExecutable>();
        instance->Destroy();
        if (!executable) throw InvalidOperationError(Format("The template of the skill {0} cannot be executed.", type));
        executable->Execute(*this);
    }
    onCast.Raise();
    // Read after `onCast`, so that changes listeners have made to the local player's stats count.
    // The delay is then fixed: a later change of the stat does not move `onReady`.
    const float cooldown = CooldownTime();
    CInvoker::InvokeDelayed(WhileAlive(this,
                                       [this] {
                                           isActive = false;
                                           onFinish.Raise();
                                       }),
                            Duration());
    CInvoker::InvokeDelayed(WhileAlive(this,
                                       [this] {
                                           isReady = true;
                                           onReady.Raise();
                                       }),
                            cooldown);
}

void Skill::UpdateStats() {
    stats.Clear(false);
    stats.Combine(fixedStats, false);
    stats.RaiseCollectionChanged();
}

float Skill::SinceCast() const {
    return static_cast<float>(Clock::GameTime()) - lastCastTime;
}

std::shared_ptr<Skill> SkillReference::CreateInstance() const {
    // An empty reference becomes `noneId` and keeps that value, although the method is const.
    if (type.empty()) type = noneId;
    return SkillDatabase::CreateInstance(type);
}

void BaseUpgradableSkill::Describe(TypeBuilder<BaseUpgradableSkill>& builder) {
    builder.Base<Skill>();
    builder.Field("purchasable", &BaseUpgradableSkill::purchasable);
}

void BaseUpgradableSkill::OnInstanceInitialized() {
    Skill::OnInstanceInitialized();
    // `UpdateStats` is virtual, so an override in a derived skill is what a level change runs.
    if (purchasable) purchasable->onLevelChanged.Subscribe(this, &BaseUpgradableSkill::UpdateStats);
}

Json BaseUpgradableSkill::SerializeJSON() const {
    if (!purchasable) throw InvalidOperationError(Format("The skill {0} has no purchasable item.", type));
    return purchasable->SerializeJSON();
}

void BaseUpgradableSkill::DeserializeJSON(const Json& data) {
    if (!purchasable) throw InvalidOperationError(Format("The skill {0} has no purchasable item.", type));
    // The stats are not worked out here; they follow when the item raises `onLevelChanged`.
    purchasable->DeserializeJSON(data);
}

}  // namespace sw::KVT
