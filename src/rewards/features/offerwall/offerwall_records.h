#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/type_builder.h"

// The records of the offerwall's endpoints. Keys are the field names, as the server writes them.
namespace sw::TindraWeb3SDK::Offerwall {

struct OfferTags {
    static void Describe(TypeBuilder<OfferTags>& type);

    std::string tab;
    std::vector<std::string> tasks;
    std::vector<std::string> categories;
};

/// One task of an outside advertiser that pays sats once the platform confirms it.
struct OfferData {
    static void Describe(TypeBuilder<OfferData>& type);

    int id = 0;
    std::string name;
    std::string description;
    OfferTags tags;
    /// Sats; its floor is what a claim reports.
    float payout = 0;
    /// Before a discount.
    float payout_base = 0;
    std::string payout_name;
    std::string landing_page;
    std::string tracking_link;
    std::string support_url;
    std::string impression_url;
    std::string icon;
    std::string icon_large;
    std::string video_url;
    std::string video_url_vp9;
    std::string category;
    std::string conversion_type;
    /// Seconds that the offer typically takes.
    float conversion_time = 0;
    float max_conversion_time = 0;
    std::string conversion_instructions;
    std::string conversion_instructions_short;
    /// Simple HTML.
    std::string conversion_instructions_long;
    std::string created;
    std::string start_date;
    std::string end_date;
    std::string offer_status;
    int offer_status_days_left = 0;
    std::string button_text;
};

struct OfferwallServerConfig {
    static void Describe(TypeBuilder<OfferwallServerConfig>& type);

    std::string name;
    std::string currency_name_singular;
    std::string currency_name_plural;
    bool currency_sale = false;
    std::string support_url;
};

struct OfferwallData {
    static void Describe(TypeBuilder<OfferwallData>& type);

    std::optional<std::vector<OfferData>> offers;
    std::optional<OfferwallServerConfig> offerwall;
};

struct OfferwallResponse {
    static void Describe(TypeBuilder<OfferwallResponse>& type);

    bool success = false;
    std::optional<OfferwallData> data;
};

/// A completion of an offer by the player.
struct ResponseData {
    static void Describe(TypeBuilder<ResponseData>& type);

    std::string Id;
    std::string linkedUserId;
    /// The offer's id in decimal.
    std::string offerId;
    std::string transactionId;
    int amount = 0;
    bool claimed = false;
};

struct OfferwallReadyResponse {
    static void Describe(TypeBuilder<OfferwallReadyResponse>& type);

    std::string error;
    std::string message;
    std::optional<std::vector<ResponseData>> data;
};

struct OfferCompleteResponseData {
    static void Describe(TypeBuilder<OfferCompleteResponseData>& type);

    bool success = false;
    std::string error;
};

struct OferwallCompleteOfferResponse {
    static void Describe(TypeBuilder<OferwallCompleteOfferResponse>& type);

    std::string message;
    std::optional<OfferCompleteResponseData> data;
};

}  // namespace sw::TindraWeb3SDK::Offerwall
