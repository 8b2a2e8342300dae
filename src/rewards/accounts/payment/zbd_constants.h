/*
 * Gathers the fixed strings and numbers of the payment code: preference keys, setting names, link
 * schemes, statuses, event names and the maintenance answer. Most are plain character pointers, so
 * comparing two of them with == compares addresses; one side must be a std::string or
 * std::string_view to compare the text.
 */
#pragma once

#include <array>
#include <string_view>

namespace sw::ZBD {

struct ZBDConstants {
    // Goes out as sdk_version on events sent through SendAnalytics; ad events leave that property
    // empty.
    static constexpr auto VERSION_NUM = "0.6.7";

    // Encrypted preferences. The first is followed by ":" and the app id.
    static constexpr auto USER_DETAILS_KEY = "zbdUserDetailsId";
    static constexpr auto REQUEST_ID_KEY = "zbdRequestId";
    static constexpr auto SEALED_RESULTS_KEY = "zbdSealedResults";

    // Plain preferences.
    static constexpr auto CUSTOM_USERID_KEY = "zbdCustomUserId";
    // Changing the text of a key leaves values already stored under the old one unread.
    static constexpr auto USER_ZBD_ID_KEY = "zbdUserId";
    static constexpr auto BASE_URL_KEY = "zbdCurrentBaseUrl";
    static constexpr auto SDK_SERVER_URL_KEY = "zbdCurrentSDKServerUrl";
    static constexpr auto WEB_APP_URL_KEY = "zbdWebAppUrl";
    static constexpr auto ZBD_SUB_1_KEY = "zbdSub1";
    static constexpr auto ZBD_SUB_2_KEY = "zbdSub2";
    static constexpr auto ZBD_SUB_3_KEY = "zbdSub3";
    // Holds an integer, which the analytics read as true when it is not 0.
    static constexpr auto ADS_PURCHASED_KEY = "zbdAdsPurchased";

    // The settings that hold the default addresses.
    static constexpr auto API_URL_SETTING = "payment.api_url";
    static constexpr auto WEB_APP_URL_SETTING = "payment.web_app_url";
    // The name of a setting, not an address. The controller appends "/api/v1/event" to the
    // setting's value, so a value that ends in a slash would give two in a row.
    static constexpr auto EVENTS_URL_SETTING = "payment.events_url";

    /// A withdraw link for a wallet app: opened beside web and store pages, and only by the flows that pay out.
    static constexpr std::array<std::string_view, 2> LIGHTNING_SCHEMES{"lightning", "lnurlw"};

    static constexpr auto UNLINKED_STATUS = "unlinked";
    static constexpr auto LINKED_STATUS = "linked";
    static constexpr auto ZBD_LINKED_STATUS = "zbdlinked";

    static constexpr auto SDK_INIT = "sdk_init";
    // The text that is sent is "ad_start", without the sdk_ prefix that the constant's name
    // suggests; the same goes for SDK_AD_FINISH.
    static constexpr auto SDK_AD_START = "ad_start";
    static constexpr auto SDK_AD_FINISH = "ad_finish";
    static constexpr auto SDK_CREATE_REWARDS_USER = "sdk_create_rewards_user";
    static constexpr auto SDK_FUNCTION_ERROR = "sdk_function_error";
    static constexpr auto SDK_LAUNCH_WEBVIEW = "sdk_launch_webview";
    static constexpr auto SDK_REWARD_USER = "sdk_reward_user";

    static constexpr auto SDK_FUNCTION_NAME_SUPPORTED = "supported";
    static constexpr auto SDK_FUNCTION_NAME_TOKEN = "token";
    static constexpr auto SDK_FUNCTION_NAME_SUMMARY = "summary";
    static constexpr auto SDK_FUNCTION_NAME_METADATA = "metadata";

    // The standard HTTP status for Service Unavailable.
    static constexpr int MAINTENANCE_STATUS = 503;
    static constexpr auto MAINTENANCE_MESSAGE = "ZBD is under maintenance";
};

}  // namespace sw::ZBD
