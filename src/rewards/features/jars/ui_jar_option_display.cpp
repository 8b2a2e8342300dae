/*
 * Turns one figure of a staking option into text and puts it in a set of labels. New options,
 * being enabled and the setters all lead to `Update`, which looks the option up in `JarsManager`
 * afresh. When the manager or the option is not there, the labels keep their text.
 */
#include "rewards/features/jars/ui_jar_option_display.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/ui/text.h"
#include "rewards/features/jars/jars_manager.h"

namespace sw::TindraWeb3SDK::LockSats {

void UIJarOptionDisplay::Describe(TypeBuilder<UIJarOptionDisplay>& type) {
    type.Base<Component>();
    type.Field("displayTexts", &UIJarOptionDisplay::displayTexts);
    type.Field("optionId", &UIJarOptionDisplay::optionId);
    type.Field("formatString", &UIJarOptionDisplay::formatString);
    type.Field("dataToDisplay", &UIJarOptionDisplay::dataToDisplay);
}

void UIJarOptionDisplay::OnStarted() {
    JarsManager::OnStakingOptionsCacheUpdated.Subscribe(this, &UIJarOptionDisplay::UpdateDisplay);
}

void UIJarOptionDisplay::OnEnabled() {
    const auto manager = JarsManager::Instance();
    // Options that arrived before this component subscribed raised their event unheard, so they
    // are read here.
    if (manager && manager->IsInitialCacheComplete()) Update();
}

void UIJarOptionDisplay::UpdateDisplay(const std::vector<StakingOption>&) {
    Update();
}

void UIJarOptionDisplay::Update() {
    const auto manager = JarsManager::Instance();
    if (displayTexts.empty() || !manager) return;
    // The enum value is the id's number: `Option3` looks up "3".
    const std::optional<StakingOption> option =
        manager->GetStakingOptionById(Format("{0}", static_cast<int>(optionId)));
    if (!option) return;
    const std::string text = Replace(formatString, "{n}", GetFormattedValue(*option));
    for (const Ref<Text>& label : displayTexts) {
        if (label) label->SetText(text);
    }
}

std::string UIJarOptionDisplay::GetFormattedValue(const StakingOption& option) const {
    switch (dataToDisplay) {
        case DisplayData::Duration: return Format("{0}", option.duration);
        // Shows the gain over the stake: a multiplier of 1.25 gives (1.25 - 1) * 100, so "25%".
        case DisplayData::Multiplier: return Format("{0:F0}%", (static_cast<double>(option.multiplier) - 1) * 100);
        case DisplayData::MaxStake: return ToText(option.maxStake);
    }
    // Reached only with a value outside the enum.
    return "";
}

void UIJarOptionDisplay::SetOptionId(OptionId id) {
    optionId = id;
    Update();
}

void UIJarOptionDisplay::SetFormatString(std::string format) {
    formatString = std::move(format);
    Update();
}

void UIJarOptionDisplay::SetDisplayData(DisplayData kind) {
    dataToDisplay = kind;
    Update();
}

void UIJarOptionDisplay::AddDisplayText(Ref<Text> label) {
    // A null or repeated label is ignored, so no label is written twice in one update.
    if (!label || std::ranges::find(displayTexts, label) != displayTexts.end()) return;
    displayTexts.push_back(std::move(label));
    Update();
}

void UIJarOptionDisplay::RemoveDisplayText(const Ref<Text>& label) {
    // The label taken out keeps its last text.
    std::erase(displayTexts, label);
}

}  // namespace sw::TindraWeb3SDK::LockSats
