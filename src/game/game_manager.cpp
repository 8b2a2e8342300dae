/*
 * Runs a timer that adds one spin per round up to a maximum, and hands spins to the spin manager
 * when a button is clicked. Changes to the stock go through `SetCurrentSpins`, which also updates
 * the text and the buttons. The buttons depend on the stock and on whether wheels are turning, so
 * they are refreshed when either changes.
 */
#include "game/game_manager.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/wheel/spin_manager.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/timing/simple_animation.h"

namespace sw::Game {
namespace {

constexpr float secondsBetweenProductions = 0.5f;

}  // namespace

void GameManager::Describe(TypeBuilder<GameManager>& type) {
    type.Base<Component>();
    type.Field("timeToProduce", &GameManager::timeToProduce);
    type.Field("spinManager", &GameManager::spinManager);
    type.Field("productionProgressBar", &GameManager::productionProgressBar);
    type.Field("spinButton", &GameManager::spinButton);
    type.Field("spinAllButton", &GameManager::spinAllButton);
    type.Field("currentSpinDisplay", &GameManager::currentSpinDisplay);
    type.Field("maxSpins", &GameManager::maxSpins);
}

void GameManager::OnStarted() {
    GameEvents::EnterReset();
    // Before the first production there is nothing to spend, so this also disables both buttons.
    SetCurrentSpins(0);
    ProduceLoop();
    spinButton->onClick.Subscribe(this, &GameManager::SpendOne);
    spinAllButton->onClick.Subscribe(this, &GameManager::SpendAll);
}

void GameManager::SetCurrentSpins(int value) {
    currentSpins = value;
    currentSpinDisplay->SetText(Format("{0}", value));
    RefreshButtons();
}

void GameManager::ProduceLoop() {
    // With the defaults a round takes 3 seconds plus the pause of 0.5, so a spin comes every 3.5
    // seconds at best.
    KVT::SimpleAnimation::AnimateLinear(timeToProduce,
                                        WhileAlive(this, [this](float progress) { ShowProgress(progress); }),
                                        WhileAlive(this, [this] { OnProduced(); }));
}

void GameManager::ShowProgress(float progress) {
    // The timer runs on while the stock is full, but the bar is held at 1. Spending a spin in
    // mid-round makes it drop to the real progress.
    productionProgressBar->SetValue(currentSpins < maxSpins ? progress : 1);
}

void GameManager::OnProduced() {
    // A round that ends with a full stock produces nothing and is not made up for later.
    if (currentSpins < maxSpins) SetCurrentSpins(currentSpins + 1);
    KVT::CInvoker::InvokeDelayed(WhileAlive(this, [this] { ProduceLoop(); }), secondsBetweenProductions);
}

bool GameManager::CanSpend() const {
    return currentSpins > 0 && !spinManager->IsDispatching();
}

void GameManager::SpendOne() {
    if (!CanSpend()) return;
    SetCurrentSpins(currentSpins - 1);
    EngineLog::Info("Start spin!");
    spinManager->Spin(1, WhileAlive(this, [this] { OnWheelsStopped("Spin Finished"); }));
    // The refresh inside `SetCurrentSpins` came before `Spin`, so the buttons must be checked
    // again now that wheels may be turning.
    RefreshButtons();
}

void GameManager::SpendAll() {
    if (!CanSpend()) return;
    EngineLog::Info("Start spins!");
    // The stock is passed on before it is cleared: with 3 in stock this asks for 3 spins, and then
    // the display goes to 0.
    spinManager->Spin(currentSpins, WhileAlive(this, [this] { OnWheelsStopped("Spins Finished"); }));
    SetCurrentSpins(0);
}

void GameManager::OnWheelsStopped(std::string_view logLine) {
    EngineLog::Info(logLine);
    RefreshButtons();
}

void GameManager::RefreshButtons() {
    spinButton->interactable = spinAllButton->interactable = CanSpend();
}

}  // namespace sw::Game
