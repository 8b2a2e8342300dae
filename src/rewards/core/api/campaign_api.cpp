#include "rewards/core/api/campaign_api.h"

#include <nlohmann/json.hpp>

#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {
namespace {

struct LinkCodeResponse {
    static void Describe(TypeBuilder<LinkCodeResponse>& type) {
        type.Field("success", &LinkCodeResponse::success);
        type.Field("trackingLink", &LinkCodeResponse::trackingLink);
        type.Field("message", &LinkCodeResponse::message);
    }

    bool success = false;
    std::optional<std::string> trackingLink;
    std::string message;
};

std::string ActivityUrl(const std::string& operation) {
    return TindraWeb3Settings::ProductionUrl() + "api/web3/app-tracking/activity/" + operation;
}

HttpHeaders GetAuthHeaders() {
    const auto* loginProvider = TindraWeb3Settings::Instance()->GetInstance<ILoginProvider>();
    const std::string token = loginProvider ? loginProvider->GetLoginToken() : std::string();
    HttpHeaders headers = token.empty() ? HttpHeaders() : BearerHeaders(token);
    headers.Set("Content-Type", "application/json");
    return headers;
}

}  // namespace

void CampaignTask::Describe(TypeBuilder<CampaignTask>& type) {
    type.Field("id", &CampaignTask::id);
    type.Field("taskId", &CampaignTask::taskId);
    type.Field("displayName", &CampaignTask::displayName);
    type.Field("satsReward", &CampaignTask::satsReward);
    type.Field("isActive", &CampaignTask::isActive);
    type.Field("completed", &CampaignTask::completed);
    type.Field("completedAt", &CampaignTask::completedAt);
    type.Field("rewardSent", &CampaignTask::rewardSent);
    type.Field("rewardSentAt", &CampaignTask::rewardSentAt);
}

void CampaignItem::Describe(TypeBuilder<CampaignItem>& type) {
    type.Field("campaignId", &CampaignItem::campaignId);
    type.Field("activityId", &CampaignItem::activityId);
    type.Field("name", &CampaignItem::name);
    type.Field("gameId", &CampaignItem::gameId);
    type.Field("tasks", &CampaignItem::tasks);
}

void CampaignProgressResponse::Describe(TypeBuilder<CampaignProgressResponse>& type) {
    type.Field("success", &CampaignProgressResponse::success);
    type.Field("items", &CampaignProgressResponse::items);
}

Task<CampaignProgressResponse> CampaignAPI::GetCampaignProgressAsync() {
    try {
        const std::string url = ActivityUrl("progress");
        const auto response = co_await RequestHandler::DoGet<CampaignProgressResponse>(url, GetAuthHeaders());
        if (response.data) {
            DebugLog("[CampaignAPI] Progress: {0}", ToJsonText(response));
            co_return *response.data;
        }
        DebugLog("[CampaignAPI] GetCampaignProgress failed: Response null or unsuccessful. URL: {0}", url);
    } catch (const std::exception& error) {
        DebugError("[CampaignAPI] GetCampaignProgress exception: {0}", error);
    }
    co_return CampaignProgressResponse();
}

Task<std::optional<std::string>> CampaignAPI::CreateTrackingLinkAsync(std::string activityId, std::string gameId) {
    try {
        const std::string url = ActivityUrl("link-code");
        const auto response = co_await RequestHandler::DoPost<LinkCodeResponse>(
            url, Json{{"activityId", activityId}, {"gameId", gameId}}, GetAuthHeaders());
        if (response.data) {
            DebugLog("[CampaignAPI] CreateTrackingLink response: {0}", ToJsonText(response));
            co_return response.data->trackingLink;
        }
        EngineLog::Info("[CampaignAPI] CreateTrackingLink failed. URL: " + url);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[CampaignAPI] CreateTrackingLink exception: {0}", error));
    }
    co_return std::nullopt;
}

}  // namespace sw::TindraWeb3SDK
