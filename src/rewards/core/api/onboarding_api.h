#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/task.h"
#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

enum class OnboardingAPIResponse { TASK_NOT_COMPELTED = 0, TASK_COMPLETED = 1 };
SW_DESCRIBE_ENUM(OnboardingAPIResponse, TASK_NOT_COMPELTED, TASK_COMPLETED)

/// The platform's record of the walkthroughs that a user has seen. No operation throws: a failure gives nothing.
class OnboardingAPI {
public:
    template <class T>
    struct ApiResponse {
        static void Describe(TypeBuilder<ApiResponse>& type) {
            type.Field("success", &ApiResponse::success);
            type.Field("message", &ApiResponse::message);
            type.Field("data", &ApiResponse::data);
        }

        bool success = false;
        std::string message;
        std::optional<T> data;
    };

    struct OnboardingTask {
        static void Describe(TypeBuilder<OnboardingTask>& type);

        std::string id;
        std::string userId;
        std::string taskId;
        std::optional<bool> isCompleted;
        std::string completedAt;
        std::string metadata;
        std::string createdAt;
        std::string updatedAt;
    };

    struct CompleteTaskResponse {
        static void Describe(TypeBuilder<CompleteTaskResponse>& type);

        std::string taskId;
        bool isCompleted = false;
        std::string completedAt;
    };

    struct UpdateMetadataResponse {
        static void Describe(TypeBuilder<UpdateMetadataResponse>& type);

        std::string taskId;
        std::string metadata;
        std::string updatedAt;
    };

    static Task<std::optional<std::vector<OnboardingTask>>> GetTasksAsync();
    /// Completed for any successful answer that does not say otherwise. The id goes into the path as it is.
    static Task<OnboardingAPIResponse> GetTaskByIdAsync(std::string taskId);
    static Task<std::optional<CompleteTaskResponse>> CompleteTaskAsync(std::string taskId);
    static Task<std::optional<UpdateMetadataResponse>> UpdateTaskMetadataAsync(std::string taskId,
                                                                               std::string metadata);
};

}  // namespace sw::TindraWeb3SDK
