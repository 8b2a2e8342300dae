#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/json.h"
#include "engine/scene/component.h"
#include "platform/payment_plugin.h"
#include "rewards/accounts/payment/zbd_records.h"

namespace sw {
struct HttpResponse;
}

namespace sw::ZBD {

using ZBDRequestIdResponse = Platform::DeviceIdentity;

/// The client of the payment service, which holds the player's sats. It shares an object, kept across scene loads, with
/// `ZBDUtilities`, `ZBDModalController`, `ZBDMainThreadDispatcher` and `ZBDAnalyticsController`.
///
/// Failures are told in results, never thrown. Wrap a callback that captures a component in `WhileAlive`.
class ZBDController final : public Component {
public:
    using InitCompletion = std::function<void(const ZBDInitResponse&)>;
    using SignUpCallback = std::function<void(const ZBDStartEarningCallback&)>;
    using RewardCallback = std::function<void(const ZBDSendRewardResponse&)>;
    using BalanceCallback = std::function<void(const ZBDBalanceResponse&)>;

    static void Describe(TypeBuilder<ZBDController>& type);
    static Ref<ZBDController> Instance() { return instance; }

    /// Checks the region and the device, signs the player up and loads the web view. While that runs, another call only
    /// leaves its completion for `ReInit`. The page can call that at any time, so a completion may run again.
    void Init(InitCompletion initCompletion);
    void Init(std::string_view userId, InitCompletion initCompletion);
    void ReInit();
    void TimeoutSignUp();
    void SignUp(const std::string& authToken, const Json& hardwareKeyData, SignUpCallback callback);
    void SendSignUpError();

    /// The application's own id for the player.
    void SetUserId(std::string_view userId);
    void RegisterCustomerId();

    /// What one reward request came to.
    struct RewardAttempt {
        ZBDSendRewardResponse response;
        /// The service's own answer arrived, a refusal included.
        bool isAnswered = false;
        /// No answer tells, and the request may have reached the service: it may have paid.
        bool mayHavePaid = false;
    };

    /// Pays whole sats, and calls back once. Unless the service pays a request id once, it cannot tell a repeat from
    /// a new reward, and a request that failed may still have paid: never send one again. `OwedRewards` does.
    void SendReward(int amount, RewardCallback callback);
    Task<ZBDSendRewardResponse> SendRewardAsync(int amount);
    /// With a non-empty `requestId` in the "Idempotency-Key" header.
    Task<RewardAttempt> SendRewardAsync(ZBDSendRewardPayload payload, std::string requestId);

    /// Fetches a summary. After a failure it gives the last good one, if there is one.
    Task<ZBDUserSummary> GetUserSummary();
    const std::optional<ZBDUserSummary>& GetSummary() const { return currentSummaryResponse; }
    /// `rewardAmount`, in thousandths of a sat, counts as part of the balance for `canWithdraw`.
    void GetBalance(int rewardAmount, BalanceCallback callback);
    void GetBalance(BalanceCallback callback) { GetBalance(0, std::move(callback)); }
    Task<ZBDBalanceResponse> GetBalanceAsync(int rewardAmount = 0);

    void ProcessDeepLink(const std::string& url);
    /// Finds "param=" anywhere in the text and in any case, and does not decode the value.
    static std::optional<std::string> GetQueryParameter(std::string_view url, std::string_view param);

    void SendModalVisibleEvent(bool visible) const { ModalIsVisible.Raise(visible); }
    static void DidLink() { OnZBDLink.Raise(); }
    static void DidWithdraw() { OnWithdraw.Raise(); }
    static void SendInitalizedEvent() { InitializedAction.Raise(); }
    void DestroySelf();

    Event<bool> ModalIsVisible;
    static inline Event<> InitializedAction;
    static inline Event<> SignedInAction;
    static inline Event<> OnZBDLink;
    static inline Event<> OnWithdraw;

    /// A scene file may take it from a setting: `appIdSetting="payment.app_id"`.
    std::string appId;
    bool debug = false;
    /// Stands in for the player's id. Outside an editor it is cleared at creation.
    std::string sdkTestUserId;

    bool initializing = false;
    bool initialized = false;
    std::optional<ZBDRequestIdResponse> requestIdResponse;
    std::string lastErrorMessage;

protected:
    void OnCreated() override;
    /// Pays what an earlier run left owed.
    void OnStarted() override;

private:
    void SetAppIdFromSetting(const std::string& key);

    Task<> RunChain(InitCompletion completion);
    Task<ZBDInitResponse> StartService();
    Task<ZBDInitResponse> IdentifyDevice();
    Task<ZBDInitResponse> AnswerChallenge();
    void FinishStart();

    Task<> SendSignUp(std::string body, std::string requestId, SignUpCallback callback);
    void ReportSignUpFailure(const HttpResponse& response);
    Task<> SendCustomerId(std::string url, std::string body);

    static inline Ref<ZBDController> instance;
    InitCompletion initCompletionPublic;
    InitCompletion savedCompletion;
    std::string signUpError;
    std::optional<ZBDUserSummary> currentSummaryResponse;
};

}  // namespace sw::ZBD
