#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "game_framework/core/singletons.h"
#include "game_framework/model/economy/per_item_callback_timing.h"

namespace sw {
class ParticleEmitter;
}

namespace sw::KVT {

class CurrencyReference;
class ResourceReference;

/// Plays short effects at world positions. Without a manager in the scene nothing is shown, but flights still fly.
class BaseFXManager : public SafeInstancedComponent<BaseFXManager> {
public:
    using Callback = std::function<void()>;

    enum class CreationMode {
        /// A new copy for each play, which its particles destroy when they stop.
        INSTANTIATE = 0,
        /// A copy from a pool, which its particles give back.
        INSTANTIATE_POOLED = 1,
        /// One copy, moved and played again.
        CACHE_AND_PLAY = 2,
        /// One copy, moved and made to emit its first bursts.
        CACHE_AND_EMIT = 3,
    };

    /// One kind of effect. A copy without particles on its root has to remove itself.
    class BaseFX {
    public:
        static void Describe(TypeBuilder<BaseFX>& type);
        virtual ~BaseFX() = default;

        /// Once, after the manager's `OnCreated`.
        virtual void Initialize();
        /// The object that shows it; absent in the caching modes.
        virtual Ref<SceneObject> Play(Vec3 position);

        /// "template" in scene files. `Initialize` replaces it by the slot's own copy.
        Ref<SceneObject> effectTemplate;
        CreationMode creationMode = CreationMode::INSTANTIATE;
        int poolSize = 32;

    private:
        void PrepareForCopying();
        void PrepareForCaching();

        bool isInitialized = false;
        Ref<ParticleEmitter> rootParticles;
        std::vector<Ref<ParticleEmitter>> cachedParticles;
        std::vector<int> cachedParticleEmissionAmounts;
    };
    class PositionEffect : public BaseFX {};

    static void Describe(TypeBuilder<BaseFXManager>& type);

    static void MakeHitParticle(Vec3 pos);
    static void MakeCollectStartEffect(Vec3 pos);
    static void MakeCollectEndEffect(Vec3 pos);
    static void MakeMeleeHitParticle(Vec3 pos);
    static void MakeBloodHitParticle(Vec3 pos);

    // The slots of these need a copying mode.
    static void MakeFloatingText(Vec3 pos, std::string_view text, Color color);
    static void MakeFloatingText(Vec3 pos, const CurrencyReference& currency, double amount);
    static void MakeWeaponTracer(Vec3 pos, Vec3 direction, Color color);

    // Flights of the definition's model; see `TransferAnimation::CreateAnimation`.
    static void MakeCurrencyTransfer(const CurrencyReference& currency, double amount, Ref<SceneObject> fromPos,
                                     Ref<SceneObject> toPos, bool playHaptics = true, Callback callback = {},
                                     Callback perItemCallback = {},
                                     PerItemCallbackTiming perItemCallbackTiming = PerItemCallbackTiming::ON_FINISH,
                                     bool render = true);
    static void MakeResourceTransfer(const ResourceReference& resource, double amount, Ref<SceneObject> fromPos,
                                     Ref<SceneObject> toPos, bool playHaptics, Callback callback = {},
                                     Callback perItemCallback = {},
                                     PerItemCallbackTiming perItemCallbackTiming = PerItemCallbackTiming::ON_FINISH,
                                     bool render = true);

    PositionEffect hitParticle;
    PositionEffect collectStartEffect;
    PositionEffect collectEndEffect;
    PositionEffect floatingText;
    PositionEffect weaponTracer;
    PositionEffect meleeHitParticle;
    PositionEffect bloodHitParticle;

protected:
    /// A derived manager calls this first, and then initializes its own slots.
    void OnCreated() override;
};

SW_DESCRIBE_ENUM(BaseFXManager::CreationMode, INSTANTIATE, INSTANTIATE_POOLED, CACHE_AND_PLAY, CACHE_AND_EMIT)

}  // namespace sw::KVT
