#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/function_ref.h"
#include "game_framework/model/entities/entity.h"
#include "game_framework/model/stats/skill.h"

namespace sw::KVT {

/// Skill copies in numbered slots, several to a slot if need be. Its `stats` sum those of the skills that are active,
/// and it saves its owner after every add and remove.
class EntitySkillCollection : public EntityModule {
public:
    struct SavedSkill {
        static void Describe(TypeBuilder<SavedSkill>& type);

        std::shared_ptr<Skill> skill;
        int slotID = 0;
    };

    static void Describe(TypeBuilder<EntitySkillCollection>& type);

    std::string SaveKey() const override { return "skills"; }
    /// Adds copies of the defaults to their empty slots, without saving: the save has not been read yet.
    void Initialize(Entity& entity) override;
    Json SerializeJSON() const override;
    /// Replaces the defaults by the saved entries. Skills that are no longer registered are skipped with a warning.
    void DeserializeJSON(const Json& node) override;

    /// A registry copy; an occupied slot is not checked. Throws `ArgumentError` for an unknown id.
    void AddSkill(std::string_view id, int slotID);
    bool IsSlotEmpty(int slotID) const;
    std::shared_ptr<Skill> GetSkill(std::string_view id) const;
    std::shared_ptr<Skill> GetSkill(const std::shared_ptr<Skill>& skill) const;
    /// Raises `onCollectionChanged` and saves even when nothing was removed.
    void RemoveSkill(int slotID);
    void RemoveSkill(const std::shared_ptr<Skill>& skill);

    const std::vector<SavedSkill>& List() const { return list; }

    /// Registered assets.
    std::vector<SavedSkill> defaultSkills;
    Event<> onCollectionChanged;
    StatCollection stats;

protected:
    void AddSkill(std::shared_ptr<Skill> skill, int slotID);

private:
    void Connect(const std::shared_ptr<Skill>& skill, int slotID);
    void Disconnect(const std::shared_ptr<Skill>& skill);
    void RemoveWhere(FunctionRef<bool(const SavedSkill&)> removed);
    void UpdateStats();
    void Changed();

    std::vector<SavedSkill> list;
};

}  // namespace sw::KVT
