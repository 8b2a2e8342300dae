#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "rewards/features/featured_games/cross_promo_records.h"

namespace sw::TindraWeb3SDK::CrossPromo {

/// The featured games, fetched once when the manager starts, without waiting for a sign-in, and kept while the app
/// runs. Games without an Android store link are left out.
class CrossPromoManager final : public Component {
public:
    using OffersCallback = std::function<void(std::vector<CrossPromoData>)>;

    static void Describe(TypeBuilder<CrossPromoManager>& type);
    static Ref<CrossPromoManager> Instance() { return instance; }

    static inline Event<> InstanceCreated;
    /// After every fetch, also one that failed.
    Event<> OffersUpdated;

    void Initialize();
    void Deinitialize();
    /// Without `force`, a list already held is kept and the callback is not called.
    void UpdateOffersData(bool force, OffersCallback callback = {});
    const std::vector<CrossPromoData>& GetOffers() const { return cachedData; }
    bool IsInitialized() const { return isInitialized; }
    bool HasLostFocus() const { return hasLostFocus; }

    /// Shows `fakeData` in place of the server's list.
    bool debugMode = false;
    std::vector<CrossPromoData> fakeData;
    std::shared_ptr<Sprite> defaultImage;

protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }
    void OnDestroyed() override;
    void OnQuit() override;
    void OnFocus(bool focused) override { hasLostFocus = !focused; }

private:
    void Answer(const OffersCallback& callback);

    static inline Ref<CrossPromoManager> instance;
    std::vector<CrossPromoData> cachedData;
    bool isInitialized = false;
    bool started = false;
    bool hasLostFocus = false;
};

}  // namespace sw::TindraWeb3SDK::CrossPromo
