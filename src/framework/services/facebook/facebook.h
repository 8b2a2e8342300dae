/*
 * Declares what the rest of the program sees of the Facebook SDK: login, event logging, Graph API
 * calls, sharing and invites. Requests return nothing; their answers come through the callback
 * passed along, as a result type from `Facebook`. The non-virtual overloads fill in defaults and
 * end in the virtual ones, which an implementation provides. As a call made too early may never be
 * answered, check `IsSdkInitialized` or wait for `sdkInitialized` before relying on a callback.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/service.h"
#include "framework/services/facebook/facebook_results.h"

namespace sw::Halvex {

// Facebook knows its permissions by these texts, so they must match its names exactly. They are
// plain strings, meant for the list that `FacebookLogin` takes.
struct FacebookLoginPermissions {
    static constexpr const char* email = "email";
    static constexpr const char* gamingProfile = "gaming_profile";
    static constexpr const char* gamingUserPicture = "gaming_user_picture";
    static constexpr const char* publicProfile = "public_profile";
    static constexpr const char* userAgeRange = "user_age_range";
    static constexpr const char* userBirthday = "user_birthday";
    static constexpr const char* userFriends = "user_friends";
    static constexpr const char* userGender = "user_gender";
    static constexpr const char* userHometown = "user_hometown";
    static constexpr const char* userLink = "user_link";
    static constexpr const char* userLocation = "user_location";
    static constexpr const char* userMessengerContact = "user_messenger_contact";
};

/// Until the SDK has started, events are queued; purchases and all else are dropped with a warning, and their callbacks
/// never called.
class IFacebookService : public virtual ICoreService {
public:
    using LoginCallback = std::function<void(Facebook::ILoginResult&)>;
    using GraphApiCallback = std::function<void(Facebook::IGraphApiResult&)>;

    static void Describe(TypeBuilder<IFacebookService>& type);

    virtual bool IsSdkInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void InitializeSdk() = 0;

    /// With read permissions.
    void FacebookLogin(const std::vector<std::string>& permissions, LoginCallback callback);
    // An override hides the shorter overload for calls made through the derived type, unless that
    // type has a using-declaration. Calls through `IFacebookService` find both. The same holds for
    // `GraphApiCall`.
    virtual void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                               LoginCallback callback) = 0;
    virtual void FacebookLogout() = 0;

    // An absent `valueToSum` can be told apart from 0. Default arguments follow the static type of
    // the call, so an override does not inherit them.
    virtual void LogEvent(const std::string& logEventName, std::optional<float> valueToSum = {},
                          const Platform::ValueMap& parameters = {}) = 0;
    // A float holds about seven significant digits: 16777217 becomes 16777216.
    virtual void LogPurchase(float purchaseValue, const std::string& currency,
                             const Platform::ValueMap& parameters = {}) = 0;
    virtual void LogLevelEvent(int level) = 0;
    virtual void LogCompletedTutorial(const std::string& contentId, bool success) = 0;
    virtual void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType,
                                      float totalValue) = 0;

    void GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod, GraphApiCallback callback);
    void GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod, const Platform::TextMap& formData,
                      GraphApiCallback callback);
    virtual void GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod, const Platform::WebForm& form,
                              GraphApiCallback callback) = 0;
    // The callback receives a reference, which does not prolong the result's life, so copy out the
    // values needed after it returns.
    virtual void ShareLink(const std::string& link, std::function<void(Facebook::IShareResult&)> callback) = 0;
    virtual void Invite(const std::string& message, std::function<void(Facebook::IInviteResult&)> callback) = 0;

    Event<> sdkInitialized;
    // Around a view of the SDK that covers the game.
    Event<> viewWillShow;
    Event<> viewClosed;
};

}  // namespace sw::Halvex
