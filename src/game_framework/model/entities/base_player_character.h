#pragma once

#include <vector>

#include "game_framework/model/entities/base_character.h"

namespace sw::KVT {

/// The character that the player controls. It saves on pause, focus loss and quit.
class BasePlayerCharacter : public BaseCharacter {
public:
    static void Describe(TypeBuilder<BasePlayerCharacter>& builder);

    /// The one created last.
    static inline Ref<BasePlayerCharacter> localPlayer;
    /// At once if there is a local player, else when the next one starts. Wrap an action that captures `this` in
    /// `WhileAlive`.
    static void DoWhenLocalPlayerExists(Action action);

    void SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition = {}) override;
    /// Plays "Death" and respawns at its end.
    void OnDeath() override;
    /// Does nothing while alive.
    virtual void Respawn();

    /// Optional; shown while frozen.
    Ref<SceneObject> frozenMarker;
    /// Where it was created.
    Vec3 spawnPosition;

protected:
    BasePlayerCharacter() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnQuit() override { Save(); }
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnFrame() override {}

private:
    static inline std::vector<Action> _DoWhenLocalPlayerExists;
};

}  // namespace sw::KVT
