#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "game_framework/core/data/references.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw {
class Sprite;
class Texture;
}  // namespace sw

namespace sw::KVT {

class PurchasableItemScriptable;
class Skill;

/// Puts a skill's effect in the scene when it is cast.
class SkillExecutable : public Component {
public:
    static void Describe(TypeBuilder<SkillExecutable>& type);

    virtual void Execute(Skill& /*skill*/) {}
};

/// Cast, it is active for its duration, while its stats count for its holder, and cools down for a time that the
/// local player's "cooldown.reduce" shortens. Progress follows game time; the ends of duration and cooldown come on
/// real time, so the two agree at normal speed. Its `name` is the one that screens show.
class Skill : public BaseScriptableType {
public:
    enum class CastType { TARGET = 0, INSTANT = 1 };

    static void Describe(TypeBuilder<Skill>& builder);

    void OnInstanceInitialized() override { UpdateStats(); }
    void OnEnabled() override;
    virtual bool IsLocked() const { return false; }
    virtual float Duration() const { return baseDuration; }
    /// Shortened by the local player's "cooldown.reduce", whoever holds the skill: 50 turns 6 s into 4 s.
    virtual float CooldownTime() const;
    /// From 0 just after a cast to 1 when it is over; 1 for a skill without a cooldown.
    virtual float CooldownDt() const;
    virtual float CooldownSecondsLeft() const;
    /// 1 for an instant skill.
    virtual float DurationDt() const;
    virtual float DurationSecondsLeft() const;
    /// Nothing unless ready or forced. A forced cast leaves the earlier one's ends to come at their times.
    virtual void Cast(std::optional<Vec3> pos = {}, bool forceCast = false);
    /// Shows the cooldown as over; it does not make the skill ready.
    virtual void ResetCooldown() { lastCastTime = neverCast; }

    /// A scene object with a `SkillExecutable`, made, run and destroyed at each cast.
    Ref<SceneObject> skillTemplate;
    std::shared_ptr<Sprite> icon;
    std::string description;
    int levelLock = 0;
    float baseDuration = 0;
    float baseCooldownTime = 1;
    CastType castType = CastType::TARGET;
    float projectedRadius = 0;
    std::shared_ptr<Texture> projectedTexture;
    std::vector<StatValue> fixedStats;
    StatCollection stats;
    /// In game time.
    float lastCastTime = neverCast;
    Event<> onReady;
    Event<> onCast;
    Event<> onFinish;
    bool isReady = true;
    bool isActive = false;

protected:
    static constexpr float neverCast = -999999;

    virtual void UpdateStats();

private:
    float SinceCast() const;
};

SW_DESCRIBE_ENUM(Skill::CastType, TARGET, INSTANT)

class SkillReference : public BaseScriptableTypeReference<Skill> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;

    /// A registry copy. Throws `ArgumentError` for an unknown id.
    std::shared_ptr<Skill> CreateInstance() const;
};

class SkillDatabase : public BaseScriptableTypeDatabase<Skill> {};

/// A skill whose saved state is the level of a purchasable item; each level change works its stats out again.
class BaseUpgradableSkill : public Skill {
public:
    static void Describe(TypeBuilder<BaseUpgradableSkill>& builder);

    void OnInstanceInitialized() override;
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& data) override;

    std::shared_ptr<PurchasableItemScriptable> purchasable;
};

}  // namespace sw::KVT
