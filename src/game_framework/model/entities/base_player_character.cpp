/*
 * Makes each newly created character the local player, runs the actions that waited for one when
 * it starts, and returns it to its spawn position after death. Creation comes before start, so an
 * action handed in between the two runs at once, ahead of those still queued.
 */
#include "game_framework/model/entities/base_player_character.h"

#include "game_framework/model/resources/resource_display.h"

namespace sw::KVT {

void BasePlayerCharacter::Describe(TypeBuilder<BasePlayerCharacter>& builder) {
    builder.Base<BaseCharacter>();
    builder.Field("frozenMarker", &BasePlayerCharacter::frozenMarker);
    builder.Action("Respawn", &BasePlayerCharacter::Respawn);
}

void BasePlayerCharacter::DoWhenLocalPlayerExists(Action action) {
    if (localPlayer) return action();
    _DoWhenLocalPlayerExists.push_back(std::move(action));
}

void BasePlayerCharacter::SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition) {
    BaseCharacter::SetFrozen(frozen, lookAtWorldPosition);
    if (frozenMarker) frozenMarker->SetActive(frozen);
}

void BasePlayerCharacter::OnDeath() {
    PlayAnimation("Death", WhileAlive(this, [this] { Respawn(); }));
}

void BasePlayerCharacter::Respawn() {
    // A living character is neither moved nor healed, so a repeated call does no harm.
    if (!health->IsDead()) return;
    Teleport(spawnPosition);
    health->SetHealth(baseHealth);
}

void BasePlayerCharacter::OnCreated() {
    // Set before the base class's creation code, so whatever that runs can already find the local
    // player.
    localPlayer = this;
    spawnPosition = Object().Position();
    BaseCharacter::OnCreated();
}

void BasePlayerCharacter::OnStarted() {
    BaseCharacter::OnStarted();
    if (const auto list = Scenes::FindComponent<UIResourceInventoryDisplay>(Inactive::Include)) {
        list->SetInventory(resourceInventory);
    }
    // The exchange empties the list before the first action runs, so no action can alter the list
    // being walked or run again at a later start.
    for (const Action& action : std::exchange(_DoWhenLocalPlayerExists, {})) Guarded(action);
}

void BasePlayerCharacter::OnPause(bool paused) {
    if (paused) Save();
}

void BasePlayerCharacter::OnFocus(bool focused) {
    if (!focused) Save();
}

}  // namespace sw::KVT
