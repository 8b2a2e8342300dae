/*
 * Lets code without a manager at hand play a sparkle effect at a position. The static call goes
 * through `instance`, so a manager must have been created first.
 */
#pragma once

#include "game_framework/model/world/fx_manager.h"

namespace sw::Game {

class FXManager : public KVT::BaseFXManager {
public:
    static void Describe(TypeBuilder<FXManager>& type);

    static inline Ref<FXManager> instance;

    static void MakeSparkleExplosionEffect(Vec3 position) { instance->sparkleExplosion.Play(position); }

    PositionEffect sparkleExplosion;

protected:
    void OnCreated() override;
};

}  // namespace sw::Game
