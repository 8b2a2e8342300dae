#pragma once

#include <optional>
#include <string>

#include "base/task.h"

namespace sw::TindraWeb3SDK {

/// Sign-in to Google Play Games, for builds that pay no sats. An empty result is a failure.
class PlayGamesManager {
public:
    /// Silently if it can, else with a prompt. Gives the local player's id. Overlapping calls share one sign-in.
    static Task<std::optional<std::string>> Login();
    /// Always takes five seconds.
    static Task<std::optional<std::string>> RequestServerAuthCode();

private:
    static inline Task<std::optional<std::string>> loginTask;
};

}  // namespace sw::TindraWeb3SDK
