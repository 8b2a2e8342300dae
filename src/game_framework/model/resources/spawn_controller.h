/*
 * Fills a list of item slots over time and frees them as items are harvested. OnFrame checks that
 * production is enabled, not locked and rested since the last harvest, then, depending on
 * `timing`, leads to DoProduce or ProduceAll, which call the subclass's Produce. OnItemDestroyed
 * is the way back: it frees the slot and restarts the wait. Both directions share
 * `activeItemSlots`, where null means free, and the harvest lock, which Completed sets and the
 * last harvest clears. GetMaxProduction has to run before a slot is picked, because it creates the
 * slots. NearestSpawner is a separate helper for choosing among spawners.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/enum.h"
#include "base/geometry.h"
#include "engine/log/engine_log.h"
#include "game_framework/core/animation/generic_animation.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/model/entities/entity.h"

namespace sw::KVT {

/// Holds the production modes of the spawn controllers.
struct TimedSpawnerOptions {
    enum class TimingType { FIXED_TIME = 0, FROM_ANIMATION = 1, INSTANT = 2 };
};

SW_DESCRIBE_ENUM(TimedSpawnerOptions::TimingType, FIXED_TIME, FROM_ANIMATION, INSTANT)

/// The live spawner of `spawners` nearest to `target` for which `accepts(spawner)` holds; of two as near, the earlier;
/// null when there is none.
template <class Spawner, class Accepts>
Ref<Spawner> NearestSpawner(const std::vector<Ref<Spawner>>& spawners, Vec3 target, Accepts accepts) {
    Ref<Spawner> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<Spawner>& spawner : spawners) {
        if (!spawner || !accepts(*spawner)) continue;
        const Vec3 offset = spawner->Object().Position() - target;
        // Squared distance, which orders the spawners the same way without a square root: an
        // offset of (3, 0, 4) counts as 25, not 5.
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            nearest = spawner;
        }
    }
    return nearest;
}

/// Produces items over time into a fixed number of slots, waits until they are taken, and produces again. A subclass
/// says what one item is in `Produce`: it picks a free slot, makes the item, `SetItemSlot`s it, arranges that
/// `OnItemDestroyed` runs when the item is taken or dies, raises `onProduce` and returns it. Times are game seconds,
/// except the pause after a production animation, which runs on the delayed-call runner in real time.
template <class T>
class BaseSpawnController : public Entity {
public:
    using TimingType = TimedSpawnerOptions::TimingType;

    static void Describe(TypeBuilder<BaseSpawnController>& type) {
        // `template` is required here because the type of `type` depends on T.
        type.template Base<Entity>();
        type.Field("maxProduction", &BaseSpawnController::maxProduction);
        type.Field("timeToProductionAfterHarvest", &BaseSpawnController::timeToProductionAfterHarvest);
        type.Field("requireFullHarvestToProduce", &BaseSpawnController::requireFullHarvestToProduce);
        type.Field("timing", &BaseSpawnController::timing);
        type.Field("timeToMaxProduction", &BaseSpawnController::timeToMaxProduction);
        type.Field("productionAnimation", &BaseSpawnController::productionAnimation);
        type.Field("productionAnimationType", &BaseSpawnController::productionAnimationType);
        type.Field("productionAnimationSpeed", &BaseSpawnController::productionAnimationSpeed);
        type.Field("timeBetweenProductionAnimations", &BaseSpawnController::timeBetweenProductionAnimations);
        type.Field("matchAnimationToProduction", &BaseSpawnController::matchAnimationToProduction);
        type.Field("deltaProductionAnimation", &BaseSpawnController::deltaProductionAnimation);
        type.Field("deltaProductionAnimationType", &BaseSpawnController::deltaProductionAnimationType);
        type.Field("useEditorEvents", &BaseSpawnController::useEditorEvents);
        type.Field("OnProductionBegin", &BaseSpawnController::OnProductionBegin);
        type.Field("OnHarvestComplete", &BaseSpawnController::OnHarvestComplete);
        type.Field("debug", &BaseSpawnController::debug);
        type.Action("ProduceAll", &BaseSpawnController::ProduceAll);
    }

    // Returns the slots as they are, so free ones appear as null entries and the size is not the
    // number of items; NumItems counts those.
    const std::vector<Ref<T>>& Items() const { return activeItemSlots; }
    bool HasItems() const { return NumItems() > 0; }
    int NumItems() const {
        return static_cast<int>(std::ranges::count_if(activeItemSlots, [](const Ref<T>& item) { return bool(item); }));
    }
    // Not const, since GetMaxProduction may add slots. With a maximum of 0 and no items this is
    // true.
    bool IsFullyProduced() { return NumItems() == GetMaxProduction(); }
    // The fill level from 0 to 1: 2 items of 5 give 0.4. A maximum of 0 or less counts as full,
    // which avoids the division, and the clamp covers a maximum that has dropped below the number
    // of items held.
    float ProductionDt() {
        const int max = GetMaxProduction();
        return max <= 0 ? 1 : std::clamp(static_cast<float>(NumItems()) / static_cast<float>(max), 0.0f, 1.0f);
    }
    // These three return -1 when no slot fits, which includes the time before GetMaxProduction has
    // created any slots.
    int FirstFreeItemSlot() const { return FindSlot(false, true); }
    int LastFreeItemSlot() const { return FindSlot(false, false); }
    int FirstOccupiedItemSlot() const { return FindSlot(true, true); }

    virtual int MaxProductionAdd() const { return 0; }
    /// Below 1 makes production faster.
    virtual float SpeedMultiplier() const { return 1; }
    virtual int FinalMaxProduction() const { return maxProduction + MaxProductionAdd(); }
    virtual float FinalTimeToProductionAfterHarvest() const {
        // A multiplier of 0.5 turns a wait of 10 into 5; a negative product is raised to 0.
        return std::max(timeToProductionAfterHarvest * SpeedMultiplier(), 0.0f);
    }
    virtual float FinalTimeToMaxProduction() const { return std::max(timeToMaxProduction * SpeedMultiplier(), 0.0f); }
    /// Faster production plays its animation faster: the speed is divided by the multiplier.
    virtual float FinalProductionAnimationSpeed() const {
        // A base speed of 1 with a multiplier of 0.5 gives 2. For a multiplier of 0 or less the
        // base speed is used unchanged, as there is nothing sensible to divide by.
        const float multiplier = SpeedMultiplier();
        return multiplier > 0 ? std::max(productionAnimationSpeed / multiplier, 0.0f) : productionAnimationSpeed;
    }
    virtual float FinalTimeBetweenProductionAnimations() const {
        return std::max(timeBetweenProductionAnimations * SpeedMultiplier(), 0.0f);
    }

    /// One item, with the production events.
    virtual void DoProduce() {
        // Tested before Produce, while the slots are still empty; afterwards the start of a round
        // could no longer be told from its middle.
        if (NumItems() == 0 && useEditorEvents) OnProductionBegin.Raise();
        Produce();
        if (NumItems() >= GetMaxProduction()) Completed();
    }
    /// Fills every empty slot, and reports completion even when none was empty.
    virtual void ProduceAll() {
        if (NumItems() == 0 && useEditorEvents) OnProductionBegin.Raise();
        // Counted once, before the loop: a maximum of 5 with 2 items gives 3 calls. A negative
        // count gives none. The call to GetMaxProduction also makes sure the slots exist before
        // Produce looks for a free one.
        const int missing = GetMaxProduction() - NumItems();
        for (int i = 0; i < missing; ++i) Produce();
        Completed();
    }
    virtual Ref<T> Produce() {
        EngineLog::Error(
            "Default Produce() was called! You need to override this function and make it spawn something");
        return nullptr;
    }
    /// Grows the slots to the maximum first; they never shrink.
    virtual int GetMaxProduction() {
        const int max = FinalMaxProduction();
        // Growing appends null entries and leaves the present items at their indexes, so a raised
        // maximum takes effect in the middle of a round.
        if (static_cast<int>(activeItemSlots.size()) < max) activeItemSlots.resize(static_cast<std::size_t>(max));
        return max;
    }
    /// An authoring query: true makes `maxProduction` read-only.
    virtual bool EditorDisableMaxProductionField() { return false; }
    // `at` throws std::out_of_range for a bad index. The -1 of a failed slot search becomes a huge
    // unsigned value and throws too.
    virtual void SetItemSlot(int index, Ref<T> item) { activeItemSlots.at(static_cast<std::size_t>(index)) = item; }
    virtual Ref<T> GetItemSlot(int index) const { return activeItemSlots.at(static_cast<std::size_t>(index)); }

    /// The harvest of one item. Restarts the quiet time, also while items remain.
    virtual void OnItemDestroyed(Ref<T> collectible) {
        // A null `collectible` would match the first free slot, hence the null test below. An item
        // that is not in a slot, such as one reported a second time, is ignored without events and
        // without restarting the wait.
        const auto slot = std::ranges::find(activeItemSlots, collectible);
        if (!collectible || slot == activeItemSlots.end()) return;
        if (debug) EngineLog::Info(">> Harvest");
        lastHarvest = Now();
        *slot = nullptr;
        // Raised after the slot is cleared, so handlers already see the lower item count.
        onHarvest.Raise();
        if (matchAnimationToProduction && deltaProductionAnimation) {
            deltaProductionAnimation->SetAnimationTime(deltaProductionAnimationType, ProductionDt());
        }
        if (HasItems()) return;
        // Reached only when the last item is gone, so under `requireFullHarvestToProduce` taking 4
        // of 5 items does not resume production.
        isProductionHarvestLocked = false;
        onHarvestComplete.Raise();
        if (useEditorEvents) OnHarvestComplete.Raise();
    }

    int maxProduction = 5;
    float timeToProductionAfterHarvest = 10;
    bool requireFullHarvestToProduce = false;
    TimingType timing = TimingType::FIXED_TIME;
    // The time to fill all slots from empty, not the time for one item; OnFrame divides it by the
    // maximum.
    float timeToMaxProduction = 5;
    Ref<GenericAnimation> productionAnimation;
    std::string productionAnimationType;
    float productionAnimationSpeed = 1;
    float timeBetweenProductionAnimations = 1;
    bool matchAnimationToProduction = false;
    Ref<GenericAnimation> deltaProductionAnimation;
    std::string deltaProductionAnimationType;
    // Gates only `OnProductionBegin` and `OnHarvestComplete`; the events with a small first letter
    // are raised regardless.
    bool useEditorEvents = false;
    Event<> OnProductionBegin;
    Event<> OnHarvestComplete;
    bool debug = false;

    Event<Ref<T>> onProduce;
    Event<> onProductionComplete;
    Event<> onHarvest;
    Event<> onHarvestComplete;

    // Starts false, and OnFrame produces nothing until it is set. DoProduce and ProduceAll do not
    // look at it when called directly.
    bool isProductionEnabled = false;
    float lastProduce = 0;
    float lastHarvest = 0;
    bool isProductionHarvestLocked = false;
    // Stays true through the pause after the animation as well, which is what spaces the
    // animations out.
    bool isPlayingProduceAnimation = false;
    std::vector<Ref<T>> activeItemSlots;

protected:
    static float Now() { return static_cast<float>(Clock::GameTime()); }

    /// Poses the animation that follows the fill level, when there is one.
    void PoseByFillLevel() {
        if (matchAnimationToProduction && deltaProductionAnimation) {
            deltaProductionAnimation->SetAnimationTime(deltaProductionAnimationType, ProductionDt());
        }
    }

    void OnFrame() override {
        if (!isProductionEnabled || isProductionHarvestLocked) return;
        const float now = Now();
        const int max = GetMaxProduction();
        // `lastHarvest` starts at 0, so the first production waits too: with the default 10
        // seconds and a multiplier of 1, until game time has passed 10.
        const bool rested = now - lastHarvest > FinalTimeToProductionAfterHarvest();
        switch (timing) {
            case TimingType::INSTANT:
                if (NumItems() < max && rested) ProduceAll();
                break;
            case TimingType::FROM_ANIMATION:
                if (NumItems() >= max || isPlayingProduceAnimation || !rested || !productionAnimation) break;
                // Set before the call, so that a callback running at once is not overwritten.
                // Without it the next frame would start the animation again.
                isPlayingProduceAnimation = true;
                productionAnimation->PlayAnimation(
                    productionAnimationType, FinalProductionAnimationSpeed(), true,
                    WhileAlive(this,
                               [this] {
                                   // The length of the pause is worked out when this callback
                                   // runs, so a multiplier changed during the animation already
                                   // counts.
                                   CInvoker::InvokeDelayed(
                                       WhileAlive(this, [this] { isPlayingProduceAnimation = false; }),
                                       FinalTimeBetweenProductionAnimations());
                               }),
                    WhileAlive(this, [this] { DoProduce(); }));
                break;
            case TimingType::FIXED_TIME:
                // With 5 seconds and 5 slots an item is due after more than 1 second, provided the
                // wait since the last harvest is over as well. `max > 0` is tested before the
                // division.
                if (NumItems() < max && max > 0 && now - lastProduce > FinalTimeToMaxProduction() / max && rested) {
                    // Set to the current time rather than advanced by the interval, so a long
                    // frame makes one item and the missed ones are not caught up.
                    lastProduce = now;
                    DoProduce();
                }
                break;
        }
    }

private:
    void Completed() {
        onProductionComplete.Raise();
        if (requireFullHarvestToProduce) isProductionHarvestLocked = true;
    }

    // `k` counts steps and `i` is the index, running from either end. For the slots item, free,
    // item, free the lowest free is 1, the highest free 3 and the lowest occupied 0.
    int FindSlot(bool occupied, bool lowest) const {
        const int count = static_cast<int>(activeItemSlots.size());
        for (int k = 0; k < count; ++k) {
            const int i = lowest ? k : count - 1 - k;
            if (bool(activeItemSlots[static_cast<std::size_t>(i)]) == occupied) return i;
        }
        return -1;
    }
};

}  // namespace sw::KVT
