/*
 * Implements items and equipable items: their registration, saving, crafting and totalling of
 * stats. An equipable item holds fixed, dynamic and baked stats apart, and UpdateStats rebuilds
 * `stats` from the three after crafting, loading or a level change. Saving writes the id, value,
 * level, rarity and baked stats but not the fixed, dynamic or craft stats, so RestoreInstance
 * first creates an instance by id and then lets it read its record. A record that fails midway
 * still yields an item, marked as incomplete.
 */
#include "game_framework/model/stats/item.h"

#include "base/json_record.h"
#include "base/random.h"
#include "engine/log/engine_log.h"
#include "engine/render/sprite.h"
#include "game_framework/model/entities/base_enemy_character.h"

namespace sw::KVT {
namespace {

struct SavedItem {
    static void Describe(TypeBuilder<SavedItem>& type) {
        // RestoreInstance looks up this key by its literal name before any item exists, so the two
        // must stay the same.
        type.Field("id", &SavedItem::id);
        type.Field("value", &SavedItem::value);
    }

    std::string id;
    // Optional, so that a record without a value leaves the one the instance was created with.
    std::optional<double> value;
};

// Extends the plain record, so id and value sit beside the new fields under the same keys.
struct SavedEquipableItem : SavedItem {
    static void Describe(TypeBuilder<SavedEquipableItem>& type) {
        type.Base<SavedItem>();
        type.Field("level", &SavedEquipableItem::level);
        type.Field("rarity", &SavedEquipableItem::rarity);
        type.Field("stats", &SavedEquipableItem::stats);
    }

    int level = 0;
    int rarity = 0;
    Json stats;
};

}  // namespace

void Crafting::Context::Describe(TypeBuilder<Context>& type) {
    type.Field("useTargetLevel", &Context::useTargetLevel);
    type.Field("targetLevel", &Context::targetLevel);
    type.Field("levelRangeBelow", &Context::levelRangeBelow);
    type.Field("levelRangeAbove", &Context::levelRangeAbove);
    type.Field("luck", &Context::luck);
}

void Item::Describe(TypeBuilder<Item>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("value", &Item::value);
    builder.Field("icon", &Item::icon);
    builder.Field("templateWorldModel", &Item::templateWorldModel);
}

Ref<SceneObject> Item::WorldModelInstance() const {
    // Makes a new copy per call, which the caller has to keep track of; null when the item has no
    // template.
    return templateWorldModel ? templateWorldModel->Copy() : nullptr;
}

const Type& Item::ItemType() const {
    return TypeOf<Item>();
}

Json Item::SerializeJSON() const {
    return ToJson(SavedItem{type, value});
}

void Item::DeserializeJSON(const Json& json) {
    // Starts with the current type, so that assigning `saved.id` back changes nothing if reading
    // leaves the field alone.
    SavedItem saved{type, {}};
    ReadJson(json, ValueTypeOf<SavedItem>(), &saved);
    type = saved.id;
    if (saved.value) value = *saved.value;
}

Ref<BaseEnemyCharacter> Item::OwnerEnemy() const {
    return owner.As<BaseEnemyCharacter>();
}

Ref<BasePlayerCharacter> Item::OwnerPlayer() const {
    return owner.As<BasePlayerCharacter>();
}

void EquipableItem::Describe(TypeBuilder<EquipableItem>& builder) {
    builder.Base<Item>();
    builder.Field("fixedStats", &EquipableItem::fixedStats);
    builder.Field("dynamicStats", &EquipableItem::dynamicStats);
    builder.Field("craftStats", &EquipableItem::craftStats);
    builder.Field("level", &EquipableItem::level);
    builder.Field("rarity", &EquipableItem::rarity);
}

int EquipableItem::GetMaxUpgradeLevel(Rarity rarity) {
    switch (rarity) {
        case Rarity::Standard: return 50;
        case Rarity::Rare: return 70;
        case Rarity::Unique: return 90;
        case Rarity::Epic: return 100;
    }
    // Reached only by a number outside the four rarities, which a cast from an integer can
    // produce.
    return 0;
}

std::string EquipableItem::DisplayName() const {
    switch (rarity) {
        case Rarity::Rare: return "Rare " + name;
        case Rarity::Unique: return "Unique " + name;
        case Rarity::Epic: return "Epic " + name;
        case Rarity::Standard: break;
    }
    // Standard items carry no prefix: a "Sword" stays "Sword", while a rare one reads "Rare
    // Sword".
    return name;
}

void EquipableItem::OnCrafted(const std::optional<Crafting::Context>& context) {
    // With a context the rarity is drawn at random and the craft stats are rolled into
    // `bakedStats`. Without one the item becomes Standard and nothing is rolled.
    if (context) {
        rarity = static_cast<Rarity>(Random::Range(0, 4));
        for (const Stat::MinMaxRarityValue& roll : craftStats) bakedStats.RollStat(roll, *context, true, true);
    } else {
        rarity = Rarity::Standard;
    }
    UpdateStats();
}

Json EquipableItem::SerializeJSON() const {
    // `stats` is left out because it is derived; only the baked part, which cannot be worked out
    // again, is stored.
    return ToJson(SavedEquipableItem{{type, value}, level, static_cast<int>(rarity), bakedStats.SerializeJSON()});
}

void EquipableItem::DeserializeJSON(const Json& node) {
    SavedEquipableItem saved;
    saved.id = type;
    ReadJson(node, ValueTypeOf<SavedEquipableItem>(), &saved);
    type = saved.id;
    if (saved.value) value = *saved.value;
    level = saved.level;
    rarity = static_cast<Rarity>(saved.rarity);
    try {
        // Comes after the level and rarity are assigned, so these are kept even when the stats
        // cannot be read.
        bakedStats.DeserializeJSON(saved.stats);
    } catch (const FormatError&) {
        // Brings the totals in line with whatever was read before passing the error on, since
        // RestoreInstance goes on to use the item.
        UpdateStats();
        throw;
    }
    UpdateStats();
}

UnsafeStatCollection EquipableItem::GetDynamicStats() const {
    UnsafeStatCollection values;
    for (const std::shared_ptr<Stat>& stat : dynamicStats) {
        // Null entries in the list are skipped.
        if (stat) values.AddStat(*stat, 0, true, true);
    }
    return values;
}

void EquipableItem::SetLevel(int lvl) {
    level = lvl;
    UpdateStats();
}

void EquipableItem::UpdateStats() {
    // Clearing first keeps repeated calls from adding the same stats twice. The change is
    // announced once at the end, when all three sources are in.
    stats.Clear(false);
    stats.Combine(UnsafeStatCollection(fixedStats), false);
    stats.Combine(GetDynamicStats(), false);
    stats.Combine(bakedStats, false);
    stats.RaiseCollectionChanged();
}

ItemDatabase::Restored ItemDatabase::RestoreInstance(const Json& saved, std::string_view where) {
    // A record that is not an object, or has no id, gives a null id here and is then refused by
    // the string test, which also guards the `get` after it.
    const Json id = saved.is_object() ? saved.value("id", Json()) : Json();
    if (!id.is_string() || !Get(id.get<std::string>())) {
        EngineLog::Warning(
            Format("The saved item {0} {1} is no longer registered, and is left out.", JsonText(id), where));
        return {};
    }
    Restored restored{CreateInstance(id.get<std::string>())};
    try {
        // Only a FormatError is turned into a warning and `complete = false`; other exceptions
        // leave this function.
        restored.item->DeserializeJSON(saved);
    } catch (const FormatError& error) {
        EngineLog::Warning(
            Format("The saved item {0} {1} is only partly restored: {2}", JsonText(id), where, error.what()));
        restored.complete = false;
    }
    return restored;
}

std::shared_ptr<Item> ItemDatabase::CraftInstance(std::string_view id,
                                                  const std::optional<Crafting::Context>& craftContex) {
    const std::shared_ptr<Item> copy = CreateInstance(id);
    // Runs on the new instance, so the rolled rarity and stats belong to this copy alone.
    copy->OnCrafted(craftContex);
    return copy;
}

}  // namespace sw::KVT
