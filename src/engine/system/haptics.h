#pragma once

#include <functional>

#include "base/enum.h"

namespace sw {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };
SW_DESCRIBE_ENUM(HapticKind, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None)

/// The vibration motor. Main thread only.
class Haptics {
public:
    using Handler = std::function<void(HapticKind)>;

    /// Plays one pattern. Does nothing for `None`, or on a device without a handler.
    static void Play(HapticKind kind);
    static void SetHandler(Handler handler);
};

}  // namespace sw
