#include "game_framework/core/game_settings.h"

namespace sw::KVT {

void GameSettings::Describe(TypeBuilder<GameSettings>& type) {
    type.Base<Asset>();
    type.Field("useDeveloperMode", &GameSettings::useDeveloperMode);
    type.Field("transferAnimationTime", &GameSettings::transferAnimationTime);
    type.Field("transferAnimationHeight", &GameSettings::transferAnimationHeight);
    type.Field("transferAnimationRotation", &GameSettings::transferAnimationRotation);
    type.Field("maxItemsPerTransferAnimation", &GameSettings::maxItemsPerTransferAnimation);
    type.Field("modelsPerItemTransferAnimation", &GameSettings::modelsPerItemTransferAnimation);
    type.Field("layerWorld", &GameSettings::layerWorld);
    type.Field("layerPlayer", &GameSettings::layerPlayer);
    type.Field("layerDebris", &GameSettings::layerDebris);
    type.Field("layerRagdoll", &GameSettings::layerRagdoll);
    type.Field("layerHitbox", &GameSettings::layerHitbox);
}

}  // namespace sw::KVT
