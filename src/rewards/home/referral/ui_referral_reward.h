#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sw::TindraWeb3SDK {

/// One row of a referral or reward list: a name, an amount and a picture. Rows are reused, so a picture that comes
/// after the row was filled again is dropped.
class UIReferralReward final : public Component {
public:
    static void Describe(TypeBuilder<UIReferralReward>& type);

    /// `satsCount` is a number, a space and a unit ("12 SATS", "4.50 ORV"), shown with two decimals; any other text
    /// is shown as it is.
    void Initialize(std::string referrerUsername, std::string satsCount, std::string avatarUrl);

    Ref<Text> referrerName;
    Ref<Text> count;
    Ref<RawImage> avatar;
    std::shared_ptr<Sprite> defaultAvatarSprite;

private:
    Task<> LoadAvatar(std::string url, int fill);

    int fills = 0;
};

}  // namespace sw::TindraWeb3SDK
