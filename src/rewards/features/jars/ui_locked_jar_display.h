#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/time_span.h"
#include "engine/scene/component.h"
#include "rewards/core/session/user.h"
#include "rewards/features/jars/jars_api.h"

namespace sw {
class Button;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK::LockSats {

enum class Option { Option1 = 1, Option2 = 2, Option3 = 3, Option4 = 4 };
SW_DESCRIBE_ENUM(Option, Option1, Option2, Option3, Option4)

enum class StakingState { PRE_STAKE, STAKING, READY_TO_CLAIM };
SW_DESCRIBE_ENUM(StakingState, PRE_STAKE, STAKING, READY_TO_CLAIM)

/// The slot of one staking option on the lock-sats screen: the player's jar of that option, its countdown, and a
/// button that claims it or leads to the Lock tab. It follows the clock every frame.
class UILockedJarDisplay final : public Component {
public:
    static void Describe(TypeBuilder<UILockedJarDisplay>& type);

    void UpdateDisplay(const std::vector<Jar>& jars);
    void RefreshClaimButton(StakingState state);
    /// "2d 3h 5m", "4h 0m", "59m"; "Now" for no time at all.
    static std::string FormatTimeSpan(TimeSpan span);
    Task<> ClaimStake();

    std::string OptionId() const;
    StakingState State() const { return state; }

    Option option = Option::Option1;
    Ref<SceneObject> noStakeState;
    Ref<SceneObject> stakedState;
    Ref<Text> amountLockedText;
    Ref<Text> estimatedReturnText;
    Ref<Text> unlockTimeText;
    Ref<Button> claimButton;
    Ref<Text> buttonClaimText;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;

private:
    void OnFrame() override;
    void OnUserLoggedIn(const std::optional<User>& user);
    void StartSaving();

    StakingState state = StakingState::PRE_STAKE;
    bool isClaiming = false;
};

}  // namespace sw::TindraWeb3SDK::LockSats
