#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/home/daily_streak/daily_streak_records.h"

namespace sw::TindraWeb3SDK {

/// One day of the strip: its place in the run and its reward, and a tap that claims it.
class DailyStreakElement final : public Component {
public:
    static void Describe(TypeBuilder<DailyStreakElement>& type);

    /// Without an entry it redraws the one it has.
    void UpdateData(std::optional<StreakData> streakData = std::nullopt);
    void Claim();
    const std::optional<StreakData>& Data() const { return data; }

    Ref<Image> claimMark;
    std::shared_ptr<Sprite> claimedSprite;
    std::shared_ptr<Sprite> unclaimedSprite;
    Ref<Text> rewardLabel;
    Ref<Text> dayLabel;
    Color regularColour{1, 1, 1, 1};
    Color claimableRewardColour{1, 1, 1, 1};
    Ref<Button> claimButton;
    /// After a successful claim of this day.
    Event<const std::optional<std::string>&, const std::optional<DailyStreakResponse>&> OnStreakClaimed;

private:
    void OnClaimed(const std::optional<std::string>& message, const std::optional<DailyStreakResponse>& response);

    std::optional<StreakData> data;
    bool claiming = false;
};

/// The home's row of days, with "Claim Rewards!" for all that wait. Hidden until the first data has come.
class DailyStreakSection final : public Component {
public:
    static void Describe(TypeBuilder<DailyStreakSection>& type);

    void UpdateData(bool forceRefresh);
    void OnDataUpdated() { UpdateData(false); }
    bool IsClaimingAll() const { return pendingClaims > 0; }

    std::vector<Ref<DailyStreakElement>> elements;
    Ref<Button> claimAllButton;
    Ref<SceneObject> claimAllContainer;
    Color canClaimColor{0.2f, 0.8f, 0.4f, 1};
    Color cannotClaimColor{0.3f, 0.3f, 0.4f, 1};
    Ref<Image> claimBg;
    Ref<Text> claimText;
    /// Whether a claim reported to a section since the last claim-all failed.
    static inline bool calimAllFailed = false;

protected:
    void OnStarted() override;

private:
    void OnStatusFetched(bool success, const std::optional<DailyRewardData>& data,
                         const std::optional<std::vector<StreakData>>& streaksToDisplay);
    void ClaimAll(std::vector<StreakData> streaks);
    void OnClaimed(const std::optional<std::string>& message, const std::optional<DailyStreakResponse>& response,
                   bool isLast);
    void SetClaimAll(bool canClaim);

    Ref<SceneObject> parent;
    int pendingClaims = 0;
};

}  // namespace sw::TindraWeb3SDK
