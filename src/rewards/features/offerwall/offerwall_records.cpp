/*
 * Binds the members of the offerwall's records to text keys, so that code working from a
 * `TypeBuilder` can reach them by name. The records nest: a response holds its data, the data
 * holds the offers and the wall's settings, and an offer holds its tags, so every level has its
 * own description. Nothing here checks or converts a value, which leaves that to the code that
 * uses the records.
 */
#include "rewards/features/offerwall/offerwall_records.h"

namespace sw::TindraWeb3SDK::Offerwall {

// The compiler does not compare a key with its member: renaming a member leaves the key as it was,
// and a mistyped key still compiles.
void OfferTags::Describe(TypeBuilder<OfferTags>& type) {
    type.Field("tab", &OfferTags::tab);
    type.Field("tasks", &OfferTags::tasks);
    type.Field("categories", &OfferTags::categories);
}

void OfferData::Describe(TypeBuilder<OfferData>& type) {
    type.Field("id", &OfferData::id);
    type.Field("name", &OfferData::name);
    type.Field("description", &OfferData::description);
    type.Field("tags", &OfferData::tags);
    type.Field("payout", &OfferData::payout);
    type.Field("payout_base", &OfferData::payout_base);
    type.Field("payout_name", &OfferData::payout_name);
    type.Field("landing_page", &OfferData::landing_page);
    type.Field("tracking_link", &OfferData::tracking_link);
    type.Field("support_url", &OfferData::support_url);
    type.Field("impression_url", &OfferData::impression_url);
    type.Field("icon", &OfferData::icon);
    type.Field("icon_large", &OfferData::icon_large);
    type.Field("video_url", &OfferData::video_url);
    type.Field("video_url_vp9", &OfferData::video_url_vp9);
    type.Field("category", &OfferData::category);
    type.Field("conversion_type", &OfferData::conversion_type);
    // One number with two uses: the manager sorts the offer into a difficulty class by it, and the
    // detail window prints it as a duration.
    type.Field("conversion_time", &OfferData::conversion_time);
    type.Field("max_conversion_time", &OfferData::max_conversion_time);
    type.Field("conversion_instructions", &OfferData::conversion_instructions);
    type.Field("conversion_instructions_short", &OfferData::conversion_instructions_short);
    type.Field("conversion_instructions_long", &OfferData::conversion_instructions_long);
    // The dates stay text here, so code that compares them has to parse them first.
    type.Field("created", &OfferData::created);
    type.Field("start_date", &OfferData::start_date);
    type.Field("end_date", &OfferData::end_date);
    type.Field("offer_status", &OfferData::offer_status);
    type.Field("offer_status_days_left", &OfferData::offer_status_days_left);
    type.Field("button_text", &OfferData::button_text);
}

void OfferwallServerConfig::Describe(TypeBuilder<OfferwallServerConfig>& type) {
    type.Field("name", &OfferwallServerConfig::name);
    type.Field("currency_name_singular", &OfferwallServerConfig::currency_name_singular);
    type.Field("currency_name_plural", &OfferwallServerConfig::currency_name_plural);
    type.Field("currency_sale", &OfferwallServerConfig::currency_sale);
    type.Field("support_url", &OfferwallServerConfig::support_url);
}

// Both parts are optional, so a missing list of offers can be told from an empty one.
void OfferwallData::Describe(TypeBuilder<OfferwallData>& type) {
    type.Field("offers", &OfferwallData::offers);
    type.Field("offerwall", &OfferwallData::offerwall);
}

void OfferwallResponse::Describe(TypeBuilder<OfferwallResponse>& type) {
    type.Field("success", &OfferwallResponse::success);
    type.Field("data", &OfferwallResponse::data);
}

void ResponseData::Describe(TypeBuilder<ResponseData>& type) {
    type.Field("Id", &ResponseData::Id);
    type.Field("linkedUserId", &ResponseData::linkedUserId);
    // Text here but an int in `OfferData`, so one side has to be converted before they are
    // compared: offer 42 matches "42".
    type.Field("offerId", &ResponseData::offerId);
    type.Field("transactionId", &ResponseData::transactionId);
    type.Field("amount", &ResponseData::amount);
    type.Field("claimed", &ResponseData::claimed);
}

void OfferwallReadyResponse::Describe(TypeBuilder<OfferwallReadyResponse>& type) {
    type.Field("error", &OfferwallReadyResponse::error);
    type.Field("message", &OfferwallReadyResponse::message);
    type.Field("data", &OfferwallReadyResponse::data);
}

void OfferCompleteResponseData::Describe(TypeBuilder<OfferCompleteResponseData>& type) {
    type.Field("success", &OfferCompleteResponseData::success);
    type.Field("error", &OfferCompleteResponseData::error);
}

// The outcome sits one level down, in `data`, which may be absent, so a reader must test for it
// before looking at `success`.
void OferwallCompleteOfferResponse::Describe(TypeBuilder<OferwallCompleteOfferResponse>& type) {
    type.Field("message", &OferwallCompleteOfferResponse::message);
    type.Field("data", &OferwallCompleteOfferResponse::data);
}

}  // namespace sw::TindraWeb3SDK::Offerwall
