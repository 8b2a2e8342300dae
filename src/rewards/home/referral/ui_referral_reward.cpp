/*
 * Fills one list row from three strings. The texts are written at once, while the picture starts
 * as the default one and is replaced when its download ends. Both methods share the counter
 * `fills`, whose new value goes along with the load that it belongs to.
 */
#include "rewards/home/referral/ui_referral_reward.h"

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/image_downloader.h"

namespace sw::TindraWeb3SDK {

void UIReferralReward::Describe(TypeBuilder<UIReferralReward>& type) {
    type.Base<Component>();
    type.Field("referrerName", &UIReferralReward::referrerName);
    type.Field("count", &UIReferralReward::count);
    type.Field("avatar", &UIReferralReward::avatar);
    type.Field("defaultAvatarSprite", &UIReferralReward::defaultAvatarSprite);
}

void UIReferralReward::Initialize(std::string referrerUsername, std::string satsCount, std::string avatarUrl) {
    if (TindraWeb3Settings::IsDebugMode()) {
        EngineLog::Info("[UpdateRewardsUI] Initializing with referrerUsername: " + referrerUsername +
                        ", satsCount: " + satsCount + ", avatarUrl: " + avatarUrl);
    }
    if (referrerName) referrerName->SetText(referrerUsername);
    if (count) {
        // "12 SATS" becomes "12.00 SATS", and "soon" stays as it is. Pieces after the second are
        // dropped: "5 SATS more" shows "5.00 SATS".
        const std::vector<std::string> pieces = Split(satsCount, ' ');
        const std::optional<double> amount = pieces.empty() ? std::nullopt : TryParseDouble(pieces[0]);
        // A number alone has no unit to follow it.
        count->SetText(amount && pieces.size() > 1 ? Format("{0:F2} {1}", *amount, pieces[1]) : satsCount);
    }
    // Moves the address away, so this has to stay behind the log line that reads it.
    LoadAvatar(std::move(avatarUrl), ++fills);
}

Task<> UIReferralReward::LoadAvatar(std::string url, int fill) {
    if (!avatar) co_return;
    // Without a default sprite the picture is hidden and nothing is downloaded, even when there is
    // an address.
    if (!defaultAvatarSprite) {
        avatar->Object().SetActive(false);
        co_return;
    }
    avatar->texture = defaultAvatarSprite->ToTexture();
    avatar->Object().SetActive(true);
    // The default picture set above stays, as it also does when the download brings no texture.
    if (url.empty()) co_return;
    const ImageDownloader::Picture picture = co_await ImageDownloader::DownloadIconImage(url);
    // The row may have been filled for someone else meanwhile.
    if (picture && picture->texture && fill == fills) avatar->texture = picture->texture;
}

}  // namespace sw::TindraWeb3SDK
