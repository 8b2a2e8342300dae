#pragma once

#include <string_view>

#include "base/event.h"

namespace sw::KVT {

/// Where any code reports what happened, and every source of missions listens.
class MissionEvents {
public:
    static void AddProgress(std::string_view missionType, double amount, std::string_view source = {}) {
        onAddProgress.Raise(missionType, amount, source);
    }

    static inline Event<std::string_view, double, std::string_view> onAddProgress;
};

}  // namespace sw::KVT
