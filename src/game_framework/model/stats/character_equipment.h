#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_framework/model/entities/base_character.h"
#include "game_framework/model/stats/item.h"

namespace sw::KVT {

class Weapon;

/// Named slots of equipable items ("weapon" and what data and game code add), whose stats it sums into `stats`. It
/// saves nothing by itself: its contents go with every save of its character.
class CharacterEquipment : public CharacterEntityModule {
public:
    struct EquipmentSlot {
        static void Describe(TypeBuilder<EquipmentSlot>& type);

        std::string slot;
        std::shared_ptr<EquipableItem> item;
    };

    static void Describe(TypeBuilder<CharacterEquipment>& type);

    std::string SaveKey() const override { return "equipment"; }
    /// Equips the defaults into empty slots once the character's animation is known.
    void Initialize(Entity& entity) override;
    Json SerializeJSON() const override;
    /// Items that are no longer registered, or not equipable, are skipped with a warning.
    void DeserializeJSON(const Json& data) override;

    virtual void RaiseItemEquipped(std::shared_ptr<EquipableItem> item) { onItemEquipped.Raise(std::move(item)); }
    virtual void RaiseItemDequipped(std::shared_ptr<EquipableItem> item) { onItemDequipped.Raise(std::move(item)); }

    /// A slot keeps its place in the list when its item is replaced; the old one is taken off first.
    void EquipItem(std::string_view slot, std::shared_ptr<EquipableItem> item);
    /// A fresh copy. Throws `ArgumentError` for an id that names no equipable item.
    void EquipItem(std::string_view slot, std::string_view id);
    /// The item keeps its owner. Null, with a message, for an empty slot.
    std::shared_ptr<EquipableItem> DequipItem(std::string_view slot);
    std::shared_ptr<EquipableItem> GetItemInSlot(std::string_view slot) const;
    bool HasItemInSlot(std::string_view slot) const;
    /// Null unless the "weapon" slot holds a weapon.
    std::shared_ptr<Weapon> CurrentWeapon() const;
    bool HasWeaponEquipped() const { return CurrentWeapon() != nullptr; }
    std::vector<std::shared_ptr<EquipableItem>> ItemList() const;

    /// Registered assets, copied when they are equipped.
    std::vector<EquipmentSlot> defaultEquipment;
    Event<std::shared_ptr<EquipableItem>> onItemEquipped;
    Event<std::shared_ptr<EquipableItem>> onItemDequipped;
    StatCollection stats;
    std::vector<EquipmentSlot> slots;

protected:
    /// Puts every item on again: those read from the save get their owner here.
    void OnStarted() override;
    virtual void UpdateStats();

private:
    void PutOn(const std::shared_ptr<EquipableItem>& item);
    void TakeOff(const std::shared_ptr<EquipableItem>& item);
};

}  // namespace sw::KVT
