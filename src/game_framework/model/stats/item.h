#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_framework/core/data/references.h"
#include "game_framework/model/stats/crafting.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw {
class Sprite;
}

namespace sw::KVT {

class BaseCharacter;
class BaseEnemyCharacter;
class BasePlayerCharacter;

/// A thing that characters hold. Characters hold runtime copies from the registry, never the registered asset; a copy
/// saves itself. Its `name` is the one that screens show.
class Item : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<Item>& builder);

    void OnInstanceInitialized() override {}
    virtual std::string DisplayName() const { return name; }
    virtual std::shared_ptr<Sprite> DisplayIcon() const { return icon; }
    /// A new copy of the world model at every call, for the caller to keep. Absent without a model.
    virtual Ref<SceneObject> WorldModelInstance() const;
    /// That of `Item` for plain and equipable items; a weapon gives its own.
    virtual const Type& ItemType() const;
    virtual std::string ItemTypeString() const { return "Item"; }
    virtual void SetOwner(Ref<BaseCharacter> character) { owner = character; }
    /// Without a context, nothing was rolled.
    virtual void OnCrafted(const std::optional<Crafting::Context>& /*context*/) {}
    Json SerializeJSON() const override;
    /// Throws `FormatError` for a record of the wrong shape.
    void DeserializeJSON(const Json& json) override;

    /// Absent unless the owner is an enemy.
    Ref<BaseEnemyCharacter> OwnerEnemy() const;
    /// Absent unless the owner is a player character.
    Ref<BasePlayerCharacter> OwnerPlayer() const;

    double value = 0;
    std::shared_ptr<Sprite> icon;
    Ref<SceneObject> templateWorldModel;
    Ref<BaseCharacter> owner;
};

/// An item that goes into an equipment slot and gives stats: fixed ones, computed ones and those rolled when it was
/// crafted, summed plainly into `stats`.
class EquipableItem : public Item {
public:
    enum class Rarity { Standard = 0, Rare = 1, Unique = 2, Epic = 3 };

    static void Describe(TypeBuilder<EquipableItem>& builder);
    /// 0 for a value that is no rarity.
    static int GetMaxUpgradeLevel(Rarity rarity);

    /// "Epic Sword"; a standard one is just "Sword".
    std::string DisplayName() const override;
    void OnInstanceInitialized() override { UpdateStats(); }
    /// Without a context the item is standard and rolls nothing; with one it draws a rarity, then rolls `craftStats`
    /// on top of what it has baked already.
    void OnCrafted(const std::optional<Crafting::Context>& context) override;
    Json SerializeJSON() const override;
    /// Keeps the asset's value without "value", and is standard, level 0 and unrolled without the rest.
    void DeserializeJSON(const Json& node) override;

    virtual int MaxUpgradeLevel() const { return GetMaxUpgradeLevel(rarity); }
    /// Called by the equipment after the owner is set.
    virtual void OnEquip() {}
    /// Called by the equipment before the item leaves its slot.
    virtual void OnDequip() {}
    /// The values of `dynamicStats`, which this kind leaves at 0 and so drops.
    virtual UnsafeStatCollection GetDynamicStats() const;

    void SetLevel(int lvl);

    std::vector<StatValue> fixedStats;
    std::vector<std::shared_ptr<Stat>> dynamicStats;
    std::vector<Stat::MinMaxRarityValue> craftStats;
    /// Rolled at crafting, and the only stats that the copy saves.
    UnsafeStatCollection bakedStats;
    StatCollection stats;
    int level = 0;
    Rarity rarity = Rarity::Standard;

protected:
    void UpdateStats();
};

SW_DESCRIBE_ENUM(EquipableItem::Rarity, Standard, Rare, Unique, Epic)

class ItemDatabase : public BaseScriptableTypeDatabase<Item> {
public:
    struct Restored {
        /// Null, with a warning, when the saved id is not registered.
        std::shared_ptr<Item> item;
        /// False when the copy could read only part of its record.
        bool complete = true;
    };

    /// A copy of the item that a saved record names, which then reads the record. `where` names its place in the
    /// warning.
    static Restored RestoreInstance(const Json& saved, std::string_view where);
    /// A copy that has been crafted. Throws `ArgumentError` for an unknown id.
    static std::shared_ptr<Item> CraftInstance(std::string_view id,
                                               const std::optional<Crafting::Context>& craftContex);
};

}  // namespace sw::KVT
