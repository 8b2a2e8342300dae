#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw::Game {

class Sector;

/// Writes the prizes onto the game wheel: one to n - 1 times the wheel income and one jackpot, in places that are
/// drawn once.
class PrizeWheelPrizes : public Component {
public:
    static void Describe(TypeBuilder<PrizeWheelPrizes>& type);

    void OnReset();

    std::vector<Ref<Sector>> sectors;

protected:
    void OnStarted() override;

private:
    std::vector<Ref<Sector>> shuffledSectors;
};

}  // namespace sw::Game
