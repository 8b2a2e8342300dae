/*
 * Equips items by id and shows the weapon held and the final stats. Equip does not touch the
 * display itself: a change in the character's combined stats calls Refresh, through the
 * subscription made in OnStarted. That method also checks the character and equipment that the
 * other two use unchecked.
 */
#include "game/arena/arena_equipment.h"

#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/skill_displays.h"
#include "game_framework/model/stats/ui_item_display.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::Game {

void ArenaEquipment::Describe(TypeBuilder<ArenaEquipment>& type) {
    type.Base<Component>();
    type.Field("character", &ArenaEquipment::character);
    type.Field("weaponDisplay", &ArenaEquipment::weaponDisplay);
    type.Field("statList", &ArenaEquipment::statList);
    type.Field("emptyHands", &ArenaEquipment::emptyHands);
    type.Action("Equip", &ArenaEquipment::Equip);
    type.Action("Refresh", &ArenaEquipment::Refresh);
}

void ArenaEquipment::Equip(std::string id) {
    // The cast gives null both for a null instance and for an item of another kind, so one check
    // covers the two.
    const auto item = std::dynamic_pointer_cast<KVT::EquipableItem>(KVT::ItemDatabase::CreateInstance(id));
    if (!item) throw ArgumentError(Format("The item \"{0}\" cannot be equipped.", id));
    character->equipment->EquipItem(std::dynamic_pointer_cast<KVT::Weapon>(item) ? "weapon" : "hand", item);
}

void ArenaEquipment::Refresh() {
    const auto weapon = character->equipment->CurrentWeapon();
    if (weapon) weaponDisplay->Refresh(weapon);
    weaponDisplay->Object().SetActive(weapon != nullptr);
    if (emptyHands) emptyHands->SetActive(weapon == nullptr);
    std::vector<KVT::StatValue> shown;
    for (const KVT::StatValue& value : character->FinalStats().StatValues()) {
        // Leaves out zeros but keeps negatives: 5, 0 and -2 give two entries.
        if (value.stat && value.value != 0) shown.push_back(value);
    }
    statList->BuildList(shown);
}

void ArenaEquipment::OnStarted() {
    if (!character || !character->equipment) {
        throw InvalidOperationError("The equipment screen needs a character with equipment.");
    }
    character->combinedStats.onCollectionChanged.Subscribe(this, &ArenaEquipment::Refresh);
    // The subscription reports only later changes, so the first state is shown here.
    Refresh();
}

}  // namespace sw::Game
