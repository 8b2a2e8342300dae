#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "rewards/core/session/user.h"
#include "rewards/features/chest_drops/chest_drop_records.h"

namespace sw::TindraWeb3SDK::ChestDrops {

/// The player's chests: loaded at the start and at every sign-in, loaded again when the soonest of them expires, and
/// opened for the open buttons. Every call to the server goes through the request queue; callbacks may be empty.
class ChestDropManager final : public Component {
public:
    using ChestsCallback = std::function<void(const std::shared_ptr<UserChestsData>&)>;
    using OpenCallback = std::function<void(const std::optional<OpenUserChestResponse>&)>;
    using TextureCallback = std::function<void(const std::shared_ptr<const Texture>&)>;

    static void Describe(TypeBuilder<ChestDropManager>& type);
    static Ref<ChestDropManager> Instance() { return _instance; }
    static bool AnyChestsAvailable();

    static inline Event<> InstanceCreated;
    /// After every list that came.
    Event<const std::shared_ptr<UserChestsData>&> ChestsUpdated;
    /// When the chest that the timer waited for has expired.
    Event<const std::shared_ptr<ChestData>&> ChestExpired;

    void Initialize();
    void Deinitialize();
    bool IsInitialized() const { return isInitialized; }

    /// Without `forceServerRefresh` a cached list comes at once. Null after a failure, which keeps the cache.
    void GetUserChests(bool forceServerRefresh, ChestsCallback callback = {});
    /// Opening leaves the list as it is until the next load. A failed opening reads the list: a chest listed as opened
    /// is handed on as opened, and otherwise the list is taken as it came. An opening reads the balances again.
    void OpenChest(std::string id, OpenCallback callback = {});
    std::shared_ptr<Sprite> GetSpriteForReward(const ChestRewardData& reward) const;
    /// Downloads the chest's picture every time; the fallback's texture when there is none.
    void GetSpriteForChest(const ChestDrop& chest, TextureCallback callback);
    /// Drops the chests that have expired, and waits for the soonest of the others when it is near.
    void MonitorExpiry();

    const std::shared_ptr<UserChestsData>& CachedChests() const { return cachedChests; }

    bool managerEnabled = true;
    double refreshThresholdSeconds = 600;
    std::vector<ChestRewardData> clientDefinedRewards;
    std::shared_ptr<Sprite> falloutRewardSprite;
    std::shared_ptr<Sprite> falloutChestSprite;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnQuit() override;

private:
    void OnUserLoggedIn(const std::optional<User>& user);
    void LoadChests(ChestsCallback callback);
    /// Caches the list, hands it on and watches its expiries.
    void Publish(std::shared_ptr<UserChestsData> chests, const ChestsCallback& callback);
    static std::optional<OpenUserChestResponse> OpenedIn(const std::shared_ptr<UserChestsData>& chests,
                                                         const std::string& id);
    static void ReadBalancesAgain(const std::vector<ChestRewardData>& rewards);
    Task<> WaitForExpiry(double seconds, std::shared_ptr<ChestData> chest);
    void OnChestExpired(const std::shared_ptr<ChestData>& chest);
    Task<> DownloadChestPicture(std::string url, TextureCallback callback);
    std::shared_ptr<const Texture> FalloutChestTexture() const;

    static inline Ref<ChestDropManager> _instance;
    bool isInitialized = false;
    std::shared_ptr<UserChestsData> cachedChests;
    /// One at a time: a later load replaces it.
    Task<> expiryTimer;
};

}  // namespace sw::TindraWeb3SDK::ChestDrops
