#include "rewards/core/api/onboarding_api.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

const std::string& BaseUrl() {
    static const std::string baseUrl = TindraWeb3Settings::BaseUrl() + "api/web3/onboarding";
    return baseUrl;
}

HttpHeaders GetAuthHeaders() {
    const auto* loginProvider = TindraWeb3Settings::Instance()->GetInstance<ILoginProvider>();
    if (!loginProvider) throw InvalidOperationError("Login provider not found");
    return BearerHeaders(loginProvider->GetLoginToken());
}

template <class T>
std::optional<T> PayloadOf(const ServerWebResponse<OnboardingAPI::ApiResponse<T>>& response) {
    return response.data ? response.data->data : std::nullopt;
}

}  // namespace

void OnboardingAPI::OnboardingTask::Describe(TypeBuilder<OnboardingTask>& type) {
    type.Field("id", &OnboardingTask::id);
    type.Field("userId", &OnboardingTask::userId);
    type.Field("taskId", &OnboardingTask::taskId);
    type.Field("isCompleted", &OnboardingTask::isCompleted);
    type.Field("completedAt", &OnboardingTask::completedAt);
    type.Field("metadata", &OnboardingTask::metadata);
    type.Field("createdAt", &OnboardingTask::createdAt);
    type.Field("updatedAt", &OnboardingTask::updatedAt);
}

void OnboardingAPI::CompleteTaskResponse::Describe(TypeBuilder<CompleteTaskResponse>& type) {
    type.Field("taskId", &CompleteTaskResponse::taskId);
    type.Field("isCompleted", &CompleteTaskResponse::isCompleted);
    type.Field("completedAt", &CompleteTaskResponse::completedAt);
}

void OnboardingAPI::UpdateMetadataResponse::Describe(TypeBuilder<UpdateMetadataResponse>& type) {
    type.Field("taskId", &UpdateMetadataResponse::taskId);
    type.Field("metadata", &UpdateMetadataResponse::metadata);
    type.Field("updatedAt", &UpdateMetadataResponse::updatedAt);
}

Task<std::optional<std::vector<OnboardingAPI::OnboardingTask>>> OnboardingAPI::GetTasksAsync() {
    try {
        co_return PayloadOf(co_await RequestHandler::DoGet<ApiResponse<std::vector<OnboardingTask>>>(
            BaseUrl() + "/tasks", GetAuthHeaders()));
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetTasksAsync exception: {0}", error));
        co_return std::nullopt;
    }
}

Task<OnboardingAPIResponse> OnboardingAPI::GetTaskByIdAsync(std::string taskId) {
    using enum OnboardingAPIResponse;
    try {
        const auto response = co_await RequestHandler::DoGet<ApiResponse<OnboardingTask>>(BaseUrl() + "/task/" + taskId,
                                                                                          GetAuthHeaders());
        const auto task = PayloadOf(response);
        const bool isOpen = task && task->isCompleted == false;
        co_return response.success && !isOpen ? TASK_COMPLETED : TASK_NOT_COMPELTED;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetTaskByIdAsync exception: {0}", error));
        co_return TASK_NOT_COMPELTED;
    }
}

Task<std::optional<OnboardingAPI::CompleteTaskResponse>> OnboardingAPI::CompleteTaskAsync(std::string taskId) {
    try {
        co_return PayloadOf(co_await RequestHandler::DoPost<ApiResponse<CompleteTaskResponse>>(
            BaseUrl() + "/complete", Json{{"taskId", taskId}}, GetAuthHeaders()));
    } catch (const std::exception& error) {
        EngineLog::Error(Format("CompleteTaskAsync exception: {0}", error));
        co_return std::nullopt;
    }
}

Task<std::optional<OnboardingAPI::UpdateMetadataResponse>> OnboardingAPI::UpdateTaskMetadataAsync(
    std::string taskId, std::string metadata) {
    try {
        co_return PayloadOf(co_await RequestHandler::DoPost<ApiResponse<UpdateMetadataResponse>>(
            BaseUrl() + "/setMetadata", Json{{"taskId", taskId}, {"metadata", metadata}}, GetAuthHeaders()));
    } catch (const std::exception& error) {
        EngineLog::Error(Format("UpdateTaskMetadataAsync exception: {0}", error));
        co_return std::nullopt;
    }
}

}  // namespace sw::TindraWeb3SDK
