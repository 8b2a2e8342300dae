#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw::Game {

/// Dresses the game wheel in the highest skin that the player's level has reached, or else in the lowest.
class PrizeWheelSkins : public Component {
public:
    struct Skin {
        static void Describe(TypeBuilder<Skin>& type);

        int levelActivated = 0;
        /// The first animator below it is the pointer's.
        Ref<SceneObject> skinObject;
    };

    static void Describe(TypeBuilder<PrizeWheelSkins>& type);

    void Refresh();

    std::vector<Skin> skins;

protected:
    void OnStarted() override;
};

}  // namespace sw::Game
