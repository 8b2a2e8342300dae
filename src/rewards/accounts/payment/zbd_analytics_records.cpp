/*
 * Describes the analytics records to the type builder, pairing a name with a member for each
 * field. The controller passes the event and the payload to Utils::Write for the log and the
 * request body. Name and member are separate arguments, so renaming a member in C++ leaves the
 * described name as it was until the string is changed too.
 */
#include "rewards/accounts/payment/zbd_analytics_records.h"

#include "base/type_builder.h"

namespace sw::ZBD {

// These names are in camel case, unlike the snake case of the two records below: this record is
// the caller's side of an event, not the one that is posted.
void ZBDAnalytics::Describe(TypeBuilder<ZBDAnalytics>& type) {
    type.Field("eventName", &ZBDAnalytics::eventName);
    type.Field("success", &ZBDAnalytics::success);
    type.Field("errorMessage", &ZBDAnalytics::errorMessage);
    type.Field("functionName", &ZBDAnalytics::functionName);
    type.Field("httpStatusCode", &ZBDAnalytics::httpStatusCode);
    type.Field("platformMessage", &ZBDAnalytics::platformMessage);
    type.Field("payload", &ZBDAnalytics::payload);
}

// Follows the order of the struct, so the two lists can be checked side by side. A field added to
// the struct alone still compiles, but is missing from this description.
void ZBDAnalyticsProps::Describe(TypeBuilder<ZBDAnalyticsProps>& type) {
    type.Field("success", &ZBDAnalyticsProps::success);
    type.Field("external_id", &ZBDAnalyticsProps::external_id);
    type.Field("session_id", &ZBDAnalyticsProps::session_id);
    type.Field("device_id", &ZBDAnalyticsProps::device_id);
    type.Field("platform_response_code", &ZBDAnalyticsProps::platform_response_code);
    type.Field("function_name", &ZBDAnalyticsProps::function_name);
    type.Field("platform_message", &ZBDAnalyticsProps::platform_message);
    type.Field("sdk_error_message", &ZBDAnalyticsProps::sdk_error_message);
    type.Field("application_id", &ZBDAnalyticsProps::application_id);
    type.Field("sdk_version", &ZBDAnalyticsProps::sdk_version);
    type.Field("version_number", &ZBDAnalyticsProps::version_number);
    type.Field("fp_request_id", &ZBDAnalyticsProps::fp_request_id);
    type.Field("rewards_user_id", &ZBDAnalyticsProps::rewards_user_id);
    type.Field("platform", &ZBDAnalyticsProps::platform);
    type.Field("device_model", &ZBDAnalyticsProps::device_model);
    type.Field("device_name", &ZBDAnalyticsProps::device_name);
    type.Field("operating_system", &ZBDAnalyticsProps::operating_system);
    type.Field("processor", &ZBDAnalyticsProps::processor);
    type.Field("system_memory", &ZBDAnalyticsProps::system_memory);
    type.Field("graphics_device", &ZBDAnalyticsProps::graphics_device);
    type.Field("unique_identifier", &ZBDAnalyticsProps::unique_identifier);
    type.Field("battery_level", &ZBDAnalyticsProps::battery_level);
    type.Field("is_developer_mode", &ZBDAnalyticsProps::is_developer_mode);
    type.Field("ads_purchased", &ZBDAnalyticsProps::ads_purchased);
    // Set by SendAdAnalytics only; for other events these three stay empty strings.
    type.Field("ad_format", &ZBDAnalyticsProps::ad_format);
    type.Field("ad_trigger", &ZBDAnalyticsProps::ad_trigger);
    type.Field("ad_network", &ZBDAnalyticsProps::ad_network);
}

// The properties are a described record of their own, nested one level down. The three ids are
// therefore described twice, here and inside the properties.
void ZBDAnalyticsPayload::Describe(TypeBuilder<ZBDAnalyticsPayload>& type) {
    type.Field("external_id", &ZBDAnalyticsPayload::external_id);
    type.Field("session_id", &ZBDAnalyticsPayload::session_id);
    type.Field("device_id", &ZBDAnalyticsPayload::device_id);
    type.Field("name", &ZBDAnalyticsPayload::name);
    type.Field("properties", &ZBDAnalyticsPayload::properties);
}

}  // namespace sw::ZBD
