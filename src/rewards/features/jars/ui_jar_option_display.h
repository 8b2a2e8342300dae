#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "rewards/features/jars/jars_api.h"

namespace sw {
class Text;
}

namespace sw::TindraWeb3SDK::LockSats {

enum class OptionId { Option1 = 1, Option2 = 2, Option3 = 3, Option4 = 4 };
SW_DESCRIBE_ENUM(OptionId, Option1, Option2, Option3, Option4)

enum class DisplayData { Duration, Multiplier, MaxStake };
SW_DESCRIBE_ENUM(DisplayData, Duration, Multiplier, MaxStake)

/// Writes one value of a staking option into its labels, in place of "{n}" in `formatString`.
class UIJarOptionDisplay final : public Component {
public:
    static void Describe(TypeBuilder<UIJarOptionDisplay>& type);

    /// Reads the manager's options; the argument is only the announcement's.
    void UpdateDisplay(const std::vector<StakingOption>& options);
    std::string GetFormattedValue(const StakingOption& option) const;
    void SetOptionId(OptionId id);
    void SetFormatString(std::string format);
    void SetDisplayData(DisplayData kind);
    void AddDisplayText(Ref<Text> label);
    void RemoveDisplayText(const Ref<Text>& label);

    std::vector<Ref<Text>> displayTexts;
    OptionId optionId = OptionId::Option1;
    std::string formatString = "Value: {n}";
    DisplayData dataToDisplay = DisplayData::Duration;

protected:
    void OnStarted() override;
    void OnEnabled() override;

private:
    void Update();
};

}  // namespace sw::TindraWeb3SDK::LockSats
