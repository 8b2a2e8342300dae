/*
 * Shows one currency amount on a set of labels, either at once or by counting towards it over
 * several frames. The start picks the quantity of the local player or of `owner`, and `Follow`
 * keeps it in `localCurrency` and shows its amount straight away. After that, INSTANT redraws from
 * the quantity's change event, while the other modes read the amount in each frame and move
 * `displayMoney` towards it. Until a quantity is set, the frame update returns early.
 */
#include "game_framework/model/economy/ui_currency_display.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "engine/log/engine_log.h"
#include "engine/ui/text.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT {
namespace {

// Closing a share of the gap never quite arrives, and a hair below 1000 reads "1000" in place of "1k".
bool HasArrived(double shown, double target) {
    // The tolerance grows with the target but never drops below that for 1. For a target of 1000
    // it is 0.001, so 999.9995 has arrived. For a target of 0 it is 0.000001, where a purely
    // relative one would demand an exact match.
    constexpr double smallestVisibleShare = 1e-6;
    return std::abs(target - shown) <= std::max(std::abs(target), 1.0) * smallestVisibleShare;
}

}  // namespace

void UICurrencyDisplay::Describe(TypeBuilder<UICurrencyDisplay>& type) {
    type.Base<Component>();
    type.Field("currency", &UICurrencyDisplay::currency);
    type.Field("useLocalPlayer", &UICurrencyDisplay::useLocalPlayer);
    type.Field("owner", &UICurrencyDisplay::owner);
    type.Field("numberBehaviour", &UICurrencyDisplay::numberBehaviour);
    type.Field("countSpeed", &UICurrencyDisplay::countSpeed);
}

void UICurrencyDisplay::RefreshInstant() {
    if (!localCurrency) return;
    displayMoney = localCurrency->Amount();
    Refresh();
}

void UICurrencyDisplay::Refresh() {
    double shown = displayMoney;
    // On its way it writes the form of where it is going: "$117" and "$217" on the way to "$220", never "$117.48".
    if (const double target = localCurrency ? localCurrency->Amount() : shown; shown != target) {
        const double step = currency.ShownStep(target);
        const double rounded = std::round(shown / step) * step;
        // Rounding can step past the target: with a step of 10, 216 on the way up to 217 rounds to
        // 220, and the limit brings it back to 217.
        shown = shown < target ? std::min(rounded, target) : std::max(rounded, target);
    }
    const std::string formatted = currency.Format(shown);
    for (const Ref<Text>& label : text) {
        if (label) label->SetText(formatted);
    }
}

void UICurrencyDisplay::Setup() {
    if (numberBehaviour == NumberBehaviour::INSTANT) {
        // `OnFrame` skips this mode, so the event is what redraws the labels after the first
        // refresh.
        localCurrency->onChanged.Subscribe(this, &UICurrencyDisplay::RefreshInstant);
    }
    RefreshInstant();
}

void UICurrencyDisplay::OnCreated() {
    text = Object().GetComponentsInChildren<Text>();
}

void UICurrencyDisplay::OnStarted() {
    if (useLocalPlayer) {
        BasePlayerCharacter::DoWhenLocalPlayerExists(WhileAlive(this, [this] { Follow(currency.OnLocalPlayer()); }));
    } else if (owner) {
        Follow(currency.OnEntity(owner));
    } else {
        EngineLog::Error("Currency display is missing 'owner'");
    }
}

void UICurrencyDisplay::OnFrame() {
    using enum NumberBehaviour;
    if (!localCurrency || numberBehaviour == INSTANT) return;

    const double target = localCurrency->Amount();
    const bool isRising = displayMoney < target;
    // COUNT_WHEN_ADDING counts from 100 up to 150, but jumps from 150 down to 100.
    const bool counts =
        numberBehaviour == COUNT_BOTH || numberBehaviour == (isRising ? COUNT_WHEN_ADDING : COUNT_WHEN_SPENDING);
    if (counts && !HasArrived(displayMoney, target)) {
        // At a speed of 5 and a frame of 0.02 s a tenth of the gap closes: from 0 towards 100 it
        // shows 10, then 19. A frame longer than 0.2 s would overshoot, hence the limit on the
        // next line.
        const double next = displayMoney + (target - displayMoney) * Clock::DeltaTime() * countSpeed;
        displayMoney = isRising ? std::min(next, target) : std::max(next, target);
    } else {
        displayMoney = target;
    }
    if (std::exchange(lastDisplayMoney, displayMoney) != displayMoney) Refresh();
}

void UICurrencyDisplay::Follow(std::shared_ptr<CurrencyQuantity> quantity) {
    localCurrency = std::move(quantity);
    if (localCurrency) Setup();
}

}  // namespace sw::KVT
