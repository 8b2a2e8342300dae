#pragma once

#include <string>

#include "game_framework/model/entities/base_character.h"

namespace sw::KVT {
class UIItemDisplay;
class UIStatAffectList;
}  // namespace sw::KVT

namespace sw::Game {

/// The arena's equipment screen: it equips what its buttons name, weapons into "weapon" and the rest into "hand",
/// and shows the weapon held and the character's final stats.
class ArenaEquipment : public Component {
public:
    static void Describe(TypeBuilder<ArenaEquipment>& type);

    /// By item id. Throws `ArgumentError` for an id that names no equipable item.
    void Equip(std::string id);
    void Refresh();

    Ref<KVT::BaseCharacter> character;
    Ref<KVT::UIItemDisplay> weaponDisplay;
    Ref<KVT::UIStatAffectList> statList;
    /// Shown while no weapon is held.
    Ref<SceneObject> emptyHands;

protected:
    void OnStarted() override;
};

}  // namespace sw::Game
