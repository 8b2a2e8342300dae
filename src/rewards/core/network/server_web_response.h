#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

/// The outcome of a platform request, whose whole body is a `T`. Some bodies have this form themselves.
template <class T>
struct ServerWebResponse {
    static void Describe(TypeBuilder<ServerWebResponse>& type) {
        type.Field("success", &ServerWebResponse::success);
        type.Field("statusCode", &ServerWebResponse::statusCode);
        type.Field("data", &ServerWebResponse::data);
        type.Field("error", &ServerWebResponse::error);
        type.Field("rawResponse", &ServerWebResponse::rawResponse);
    }

    /// A status below 400 and a readable body. It says nothing of a "success" member in that body.
    bool success = false;
    /// 0 when no answer arrived.
    std::int64_t statusCode = 0;
    /// Empty after a failure, and also after a success with an empty body.
    std::optional<T> data;
    /// Never filled by `RequestHandler`: read an error body from `rawResponse`.
    std::string error;
    std::string rawResponse;
};

}  // namespace sw::TindraWeb3SDK
