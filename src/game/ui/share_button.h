#pragma once

#include "rewards/core/ui/custom_button.h"

namespace sw::Game {

/// Copies an invitation with the player's referral code. Bind its click to `Share`.
class ShareButton : public TindraWeb3SDK::CustomButton {
public:
    static void Describe(TypeBuilder<ShareButton>& type);

    void Share();

    Ref<Text> textFieldToCopy;

private:
    void ShowTooltip(const std::string& text) const;
};

}  // namespace sw::Game
