/*
 * Plain records for usage events: the one a caller fills in, and the payload with its nested
 * properties that the controller builds from it. Numbers and flags have default values, so a
 * record that is only partly filled can still be written out.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/type.h"

namespace sw::ZBD {

/// A usage event, as its sender is told of it.
struct ZBDAnalytics {
    static void Describe(TypeBuilder<ZBDAnalytics>& type);

    std::string eventName;
    bool success = false;
    std::string errorMessage;
    std::string functionName;
    // Stays 0 where the caller sets no status.
    std::int64_t httpStatusCode = 0;
    std::string platformMessage;
    /// Not sent.
    std::string payload;
};

// NewPayload names these fields in its initializers, so moving external_id, session_id or
// device_id past one another breaks the build there.
struct ZBDAnalyticsProps {
    static void Describe(TypeBuilder<ZBDAnalyticsProps>& type);

    bool success = false;
    std::string external_id;
    std::string session_id;
    std::string device_id;
    std::int64_t platform_response_code = 0;
    std::string function_name;
    std::string platform_message;
    std::string sdk_error_message;
    std::string application_id;
    std::string sdk_version;
    std::string version_number;
    std::string fp_request_id;
    std::string rewards_user_id;
    std::string platform;
    std::string device_model;
    std::string device_name;
    std::string operating_system;
    std::string processor;
    // In megabytes, as the device facts give it.
    int system_memory = 0;
    std::string graphics_device;
    std::string unique_identifier;
    float battery_level = 0;
    bool is_developer_mode = false;
    bool ads_purchased = false;
    std::string ad_format;
    std::string ad_trigger;
    std::string ad_network;
};

// The outer record of a posted event; name takes the caller's eventName.
struct ZBDAnalyticsPayload {
    static void Describe(TypeBuilder<ZBDAnalyticsPayload>& type);

    std::string external_id;
    std::string session_id;
    std::string device_id;
    std::string name;
    ZBDAnalyticsProps properties;
};

}  // namespace sw::ZBD
