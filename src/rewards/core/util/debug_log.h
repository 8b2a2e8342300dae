#pragma once

#include <string_view>

#include "base/format.h"
#include "engine/log/engine_log.h"

namespace sw::TindraWeb3SDK {

namespace detail {
void WriteDebugLine(LogKind kind, std::string_view pattern, FormatArgs args);
}

/// Formats and logs only in the settings' debug mode, with the line's secrets masked.
template <class... Args>
void DebugLog(std::string_view pattern, const Args&... args) {
    detail::WriteDebugLine(LogKind::Log, pattern, MakeFormatArgs(args...));
}

template <class... Args>
void DebugError(std::string_view pattern, const Args&... args) {
    detail::WriteDebugLine(LogKind::Error, pattern, MakeFormatArgs(args...));
}

}  // namespace sw::TindraWeb3SDK
