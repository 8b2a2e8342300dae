#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json_record.h"
#include "base/url.h"
#include "engine/net/http.h"

namespace sw::ZBD {

/// What the payment service's requests share. They bypass the platform's HTTP layer, its token and its cache.
/// Whatever needs the app id throws `AbsentError` without a `ZBDController`. Main thread only.
class Utils {
public:
    /// How long one of the service's requests may take before the client gives up on it.
    static constexpr double requestTimeoutSeconds = 14;

    static std::string GetBaseUrl();
    static std::string GetSDKServerUrl();
    static std::string GetAppToken();

    static void SetInfoHeaders(HttpRequest& request);
    static HttpRequest CreatePOSTRequest(std::string url, std::string payload);
    static HttpRequest CreateGETRequest(std::string url, const QueryParameters& queryParams);

    /// The player's id at the service; empty before the first sign-up. A secret: it buys a platform token.
    static std::string GetUserDetailsId();
    static void SetUserDetailsId(const std::string& id);
    static std::string GetUserZBDId();
    static void SetUserZBDId(std::string_view id);
    /// Of the last successful start. A secret.
    static std::string GetRequestId();

    /// Keeps a value out of the log from now on, also where it is part of an address.
    static void KeepSecret(std::string_view value);
    /// These write only while the controller's `debug` is set, and mask secrets.
    static void ZBDLog(std::string_view text);
    static void ZBDLogError(std::string_view text);

    /// Logs a 503 answer, and says whether this is one.
    static bool ReportMaintenance(const HttpResponse& response);

    /// The message that tells the page of a failed request.
    static std::string HandleError(const HttpResponse& response, std::string eventType);
    static void SendSignUpError(int statusCode, std::string errorMessage);

    /// The service wants no nulls.
    template <class Record>
    static std::string Write(const Record& record) {
        return ToJsonText(record, Unset::AsDefault);
    }

    /// Empty for a body that is no such record.
    template <class Record>
    static std::optional<Record> Read(std::string_view body) {
        try {
            return FromJsonText<std::optional<Record>>(body);
        } catch (const FormatError& error) {
            ZBDLog(std::string("the answer cannot be read: ") + error.what());
            return std::nullopt;
        }
    }
};

}  // namespace sw::ZBD
