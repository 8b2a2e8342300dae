#pragma once

#include "game_framework/core/singletons.h"

namespace sw::KVT {

class GameSettings : public SafeInstancedAsset<GameSettings> {
public:
    static void Describe(TypeBuilder<GameSettings>& type);

    bool useDeveloperMode = false;

    // The flight of collected items to their counters: seconds, arc height, and degrees about the vertical axis.
    float transferAnimationTime = 1.5f;
    float transferAnimationHeight = 4;
    float transferAnimationRotation = 180;
    int maxItemsPerTransferAnimation = 10;
    int modelsPerItemTransferAnimation = 1;

    int layerWorld = 0;
    int layerPlayer = 0;
    int layerDebris = 0;
    int layerRagdoll = 0;
    int layerHitbox = 0;
};

}  // namespace sw::KVT
