/*
 * Fills the labels and the icon of an item card from one item, and gives a weapon's card the text
 * of its stats.
 */
#include "game_framework/model/stats/ui_item_display.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::KVT {

void UIItemDisplay::Describe(TypeBuilder<UIItemDisplay>& type) {
    type.Base<Component>();
    type.Field("itemName", &UIItemDisplay::itemName);
    type.Field("itemType", &UIItemDisplay::itemType);
    type.Field("itemStats", &UIItemDisplay::itemStats);
    type.Field("itemIcon", &UIItemDisplay::itemIcon);
}

void UIItemDisplay::Refresh(const std::shared_ptr<Item>& item) {
    if (!item) throw ArgumentError("There is no item to show.");
    itemName->SetText(item->DisplayName());
    itemType->SetText(item->ItemTypeString());
    itemIcon->SetSprite(item->DisplayIcon());
    const auto* equipable = dynamic_cast<const EquipableItem*>(item.get());
    // This matches just items whose `ItemType` is `Weapon` itself. Others get an empty text, which
    // clears the stats that a weapon shown before has left.
    const bool isWeapon = &item->ItemType() == &TypeOf<Weapon>();
    itemStats->SetText(isWeapon && equipable ? equipable->stats.GetCompleteAffectString("\n") : "");
}

}  // namespace sw::KVT
