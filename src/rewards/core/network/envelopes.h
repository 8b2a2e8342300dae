#pragma once

#include <optional>
#include <string>

#include "base/type_builder.h"

// Bodies that wrap their payload in "data". The onboarding endpoints have theirs in `OnboardingAPI`.
namespace sw::TindraWeb3SDK {

/// An answer, despite its name: that of the currency endpoints.
template <class T>
struct ApiRequest {
    static void Describe(TypeBuilder<ApiRequest>& type) {
        type.Field("success", &ApiRequest::success);
        type.Field("data", &ApiRequest::data);
    }

    bool success = false;
    std::optional<T> data;
};

namespace LockSats {

template <class T>
struct ApiResponse {
    static void Describe(TypeBuilder<ApiResponse>& type) {
        type.Field("message", &ApiResponse::message);
        type.Field("data", &ApiResponse::data);
    }

    std::string message;
    std::optional<T> data;
};

}  // namespace LockSats

namespace SpinWheel {

template <class T>
using ApiResponse = ApiRequest<T>;

}  // namespace SpinWheel

}  // namespace sw::TindraWeb3SDK
