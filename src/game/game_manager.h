#pragma once

#include "engine/scene/component.h"

namespace sw {
class Button;
class Slider;
class Text;
}  // namespace sw

namespace sw::Game {

class SpinManager;

/// The loop without a generator: spins are produced over time, and spent one by one or all at once. Nothing can be
/// spent while wheels turn. The stock is not saved.
class GameManager : public Component {
public:
    static void Describe(TypeBuilder<GameManager>& type);

    int CurrentSpins() const { return currentSpins; }
    void SetCurrentSpins(int value);

    /// Starts a production, which restarts itself for as long as the manager lives.
    void ProduceLoop();

    float timeToProduce = 3;
    /// Needs an arrangement for every stock up to `maxSpins`.
    Ref<SpinManager> spinManager;
    Ref<Slider> productionProgressBar;
    Ref<Button> spinButton;
    Ref<Button> spinAllButton;
    Ref<Text> currentSpinDisplay;
    int maxSpins = 3;

protected:
    void OnStarted() override;

private:
    void ShowProgress(float progress);
    void OnProduced();
    bool CanSpend() const;
    void SpendOne();
    void SpendAll();
    void OnWheelsStopped(std::string_view logLine);
    void RefreshButtons();

    int currentSpins = 0;
};

}  // namespace sw::Game
