/*
 * Keeps one instance alive across scene loads and holds the list of games that others read from
 * it. Starting queues a fetch, whose answer replaces the list, goes to the caller's callback and
 * then raises an event for everyone else. A failed fetch answers as well, with the list held
 * before.
 */
#include "rewards/features/featured_games/cross_promo_manager.h"

#include "engine/scene/scene.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/features/featured_games/cross_promo_api.h"

namespace sw::TindraWeb3SDK::CrossPromo {

void CrossPromoManager::Describe(TypeBuilder<CrossPromoManager>& type) {
    type.Base<Component>();
    type.Field("debugMode", &CrossPromoManager::debugMode);
    type.Field("fakeData", &CrossPromoManager::fakeData);
    type.Field("defaultImage", &CrossPromoManager::defaultImage);
}

void CrossPromoManager::OnCreated() {
    // A second manager removes itself and leaves the first in place.
    if (instance) return Object().Destroy();
    instance = this;
    Scenes::KeepAcrossLoads(Object());
    InstanceCreated.Raise();
}

void CrossPromoManager::OnDestroyed() {
    // A duplicate being destroyed must not clear the instance that is in use.
    if (instance != this) return;
    Deinitialize();
    instance = nullptr;
}

void CrossPromoManager::OnQuit() {
    CrossPromoAPI::OnQuit();
}

void CrossPromoManager::Initialize() {
    if (started) return;
    started = true;
    // Set when the answer arrives, even a failed one, so being initialized does not mean that
    // there are games.
    UpdateOffersData(true, [this](const std::vector<CrossPromoData>&) { isInitialized = true; });
}

void CrossPromoManager::Deinitialize() {
    started = false;
    isInitialized = false;
}

void CrossPromoManager::Answer(const OffersCallback& callback) {
    // The callback runs before the event, so listeners to the first fetch already find the manager
    // initialized.
    if (callback) callback(cachedData);
    OffersUpdated.Raise();
}

void CrossPromoManager::UpdateOffersData(bool force, OffersCallback callback) {
    if (!force && !cachedData.empty()) return;
    if (debugMode) {
        cachedData = fakeData;
        return Answer(callback);
    }
    ApiRequestQueue::Enqueue(this, [this, callback] -> Task<> {
        std::optional<CrossPromoResponse> response = co_await CrossPromoAPI::GetOffersAsync();
        if (response && response->data) {
            cachedData = std::move(*response->data);
            // Links are filled in before the filter below, which tests them: of three games, one
            // without an Android link, two are kept.
            for (CrossPromoData& offer : cachedData) offer.url = offer.game.androidUrl;
            std::erase_if(cachedData, [](const CrossPromoData& offer) { return offer.url.empty(); });
        }
        Answer(callback);
    });
}

}  // namespace sw::TindraWeb3SDK::CrossPromo
