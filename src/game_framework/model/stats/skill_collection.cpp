/*
 * Keeps an entity's skills in a list of skill and slot number, and sums the stats of the active
 * ones. Skills enter the list through `Connect`, which subscribes to their cast and finish, so
 * whoever casts a skill, `UpdateStats` runs without being called by the caster. `Initialize` puts
 * in the defaults, and a saved list read afterwards replaces them. Neither of these saves the
 * owner, while adding and removing do.
 */
#include "game_framework/model/stats/skill_collection.h"

#include "base/json_record.h"
#include "engine/log/engine_log.h"

namespace sw::KVT {
namespace {

// The form a skill takes in the save: its id and slot. `SavedSkill` below points to the skill
// itself and describes the defaults.
struct SavedEntry {
    static void Describe(TypeBuilder<SavedEntry>& type) {
        type.Field("skill", &SavedEntry::skill);
        type.Field("slot", &SavedEntry::slot);
    }

    std::string skill;
    int slot = 0;
};

struct SavedSkills {
    static void Describe(TypeBuilder<SavedSkills>& type) { type.Field("list", &SavedSkills::list); }

    std::optional<std::vector<SavedEntry>> list;
};

}  // namespace

void EntitySkillCollection::SavedSkill::Describe(TypeBuilder<SavedSkill>& type) {
    type.Field("skill", &SavedSkill::skill);
    type.Field("slotID", &SavedSkill::slotID);
}

void EntitySkillCollection::Describe(TypeBuilder<EntitySkillCollection>& type) {
    type.Base<EntityModule>();
    type.Field("defaultSkills", &EntitySkillCollection::defaultSkills);
}

void EntitySkillCollection::Initialize(Entity& entity) {
    EntityModule::Initialize(entity);
    for (const SavedSkill& entry : defaultSkills) {
        // Earlier defaults are in the list by now, so of two defaults for the same slot the first
        // wins.
        if (!entry.skill || !IsSlotEmpty(entry.slotID)) continue;
        Connect(SkillDatabase::CreateInstance(entry.skill->type), entry.slotID);
        onCollectionChanged.Raise();
    }
}

Json EntitySkillCollection::SerializeJSON() const {
    std::vector<SavedEntry> entries;
    for (const SavedSkill& entry : list) entries.push_back({entry.skill->type, entry.slotID});
    return ToJson(SavedSkills{std::move(entries)});
}

void EntitySkillCollection::DeserializeJSON(const Json& node) {
    const auto saved = FromJson<SavedSkills>(node);
    // Without a list the defaults stay; an empty list removes them all.
    if (!saved.list) return;
    // A skill may live on in other hands after it leaves the list, and its casts would still reach
    // this collection if it stayed subscribed.
    for (const SavedSkill& entry : std::exchange(list, {})) Disconnect(entry.skill);
    for (const SavedEntry& entry : *saved.list) {
        // Looked up first because `CreateInstance` throws for an unknown id, which would end the
        // loop and lose the entries that follow.
        if (!SkillDatabase::Get(entry.skill)) {
            EngineLog::Warning(Format("The saved skill \"{0}\" in slot {1} is no longer registered, and is left out.",
                                      entry.skill, entry.slot));
            continue;
        }
        Connect(SkillDatabase::CreateInstance(entry.skill), entry.slot);
    }
    UpdateStats();
    onCollectionChanged.Raise();
}

void EntitySkillCollection::AddSkill(std::string_view id, int slotID) {
    AddSkill(SkillDatabase::CreateInstance(id), slotID);
}

void EntitySkillCollection::AddSkill(std::shared_ptr<Skill> skill, int slotID) {
    if (!skill) throw ArgumentError("There is no skill to add.");
    Connect(skill, slotID);
    Changed();
}

bool EntitySkillCollection::IsSlotEmpty(int slotID) const {
    return std::ranges::find(list, slotID, &SavedSkill::slotID) == list.end();
}

std::shared_ptr<Skill> EntitySkillCollection::GetSkill(std::string_view id) const {
    // With several copies of one id, the one that was added first is found.
    const auto found = std::ranges::find_if(list, [id](const SavedSkill& entry) { return entry.skill->type == id; });
    return found == list.end() ? nullptr : found->skill;
}

std::shared_ptr<Skill> EntitySkillCollection::GetSkill(const std::shared_ptr<Skill>& skill) const {
    return std::ranges::find(list, skill, &SavedSkill::skill) == list.end() ? nullptr : skill;
}

void EntitySkillCollection::RemoveSkill(int slotID) {
    RemoveWhere([slotID](const SavedSkill& entry) { return entry.slotID == slotID; });
}

void EntitySkillCollection::RemoveSkill(const std::shared_ptr<Skill>& skill) {
    RemoveWhere([&](const SavedSkill& entry) { return entry.skill == skill; });
}

// Takes two passes, so `removed` is asked twice about an entry and must answer the same both
// times. The first pass disconnects and notes active skills while the entries still exist. A
// disconnected skill no longer reports its finish here, so the sum cannot wait for that event.
void EntitySkillCollection::RemoveWhere(FunctionRef<bool(const SavedSkill&)> removed) {
    bool wasActive = false;
    for (const SavedSkill& entry : list) {
        if (!removed(entry)) continue;
        Disconnect(entry.skill);
        wasActive = wasActive || entry.skill->isActive;
    }
    std::erase_if(list, [&](const SavedSkill& entry) { return removed(entry); });
    // An active skill's stats leave the character with it.
    if (wasActive) UpdateStats();
    Changed();
}

// Raises nothing and saves nothing. That is left to the callers, which lets `DeserializeJSON`
// connect many skills and raise one event at the end.
void EntitySkillCollection::Connect(const std::shared_ptr<Skill>& skill, int slotID) {
    list.push_back({skill, slotID});
    skill->onCast.Subscribe(this, &EntitySkillCollection::UpdateStats);
    skill->onFinish.Subscribe(this, &EntitySkillCollection::UpdateStats);
}

void EntitySkillCollection::Disconnect(const std::shared_ptr<Skill>& skill) {
    skill->onCast.Unsubscribe(this, &EntitySkillCollection::UpdateStats);
    skill->onFinish.Unsubscribe(this, &EntitySkillCollection::UpdateStats);
}

void EntitySkillCollection::UpdateStats() {
    stats.Clear(false);
    for (const SavedSkill& entry : list) {
        // `Skill::Cast` sets the flag before `onCast`, and its delayed call clears it before
        // `onFinish`, so it is already right when either event leads here.
        if (entry.skill->isActive) stats.Combine(entry.skill->stats, false);
    }
    stats.RaiseCollectionChanged();
}

void EntitySkillCollection::Changed() {
    onCollectionChanged.Raise();
    if (const Ref<Entity> entity = GetOwner()) entity->Save();
}

}  // namespace sw::KVT
