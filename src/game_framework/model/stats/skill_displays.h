#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game_framework/core/ui/base_ui_list.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::KVT {

class Skill;

class ISkillDisplay {
public:
    virtual ~ISkillDisplay() = default;
    virtual void Refresh(std::shared_ptr<Skill> skill) = 0;
};

/// A card with a skill's name, text, times and effects. Each label is optional.
class UISkillDisplay : public Component, public ISkillDisplay {
public:
    static void Describe(TypeBuilder<UISkillDisplay>& type);

    void Refresh(std::shared_ptr<Skill> skill) override;

    Ref<Image> icon;
    Ref<Text> name;
    Ref<Text> description;
    Ref<Text> cooldown;
    Ref<Text> duration;
    Ref<Text> effects;
};

/// A skill's button: it casts the skill, and fills show the time that is left of its duration and cooldown. It follows
/// the events of the skill it shows, until it shows another or is destroyed.
class UISkillIcon : public Component, public ISkillDisplay {
public:
    static void Describe(TypeBuilder<UISkillIcon>& type);

    /// Without a skill it hides the icon.
    void Refresh(std::shared_ptr<Skill> skill) override;
    /// Not while the locked overlay shows.
    void Cast();
    void Select(bool isSelected) { selected = isSelected; }
    bool IsSelected() const { return selected; }
    /// The cooldown left, "1:05"; empty when the skill is ready.
    std::string GetTimeLeftString() const;

    const std::shared_ptr<Skill>& GetSkill() const { return skill; }

    Ref<Image> durationFill;
    Ref<Image> cooldownFill;
    Ref<Image> icon;
    Ref<Text> timer;
    Ref<SceneObject> lockedOverlay;
    Ref<Text> levelLock;
    Ref<SceneObject> activateDuringSkillDuration;
    Ref<SceneObject> activateDuringSkillCooldown;
    bool selected = false;

protected:
    void OnFrame() override;

private:
    std::shared_ptr<Skill> skill;
    /// What the timer shows, -1 for nothing.
    std::int64_t shownSecondsLeft = -1;
};

/// The local player's skills in slot order, each a copy of a template with an `ISkillDisplay`.
class UISkillList : public Component {
public:
    static void Describe(TypeBuilder<UISkillList>& type);

    void Refresh();

    Ref<SceneObject> templateItemDisplay;
    Ref<SceneObject> listParent;
    std::vector<Ref<SceneObject>> panels;

protected:
    void OnCreated() override;
    /// Needs a local player with skills.
    void OnStarted() override;
};

/// A stat's name and its affect, such as "+12%".
class UIStatAffectListItem : public BaseUIListItem<StatValue> {
public:
    static void Describe(TypeBuilder<UIStatAffectListItem>& type);

    void Refresh() override;

    Ref<Text> statName;
    Ref<Text> statAffect;
};

class UIStatAffectList : public BaseUIList<UIStatAffectListItem, StatValue> {
public:
    static void Describe(TypeBuilder<UIStatAffectList>& type);

    using BaseUIList::BuildList;
    void BuildList(const StatCollection& collection) { BuildList(collection.StatValues()); }
    void BuildList(const std::vector<StatValue>& data);
};

}  // namespace sw::KVT
