#pragma once

#include <string>

#include "base/event.h"

namespace sw {

/// The links through which other applications open this one. Main thread only, except `Deliver`.
class DeepLinks {
public:
    /// What the application was started with; empty for a plain start.
    static const std::string& LaunchLink();
    static void SetLaunchLink(std::string link);

    /// A link that arrived while the application runs.
    static Event<const std::string&> received;
    /// Raises `received` in the next frame.
    static void Deliver(std::string link);

    /// Hands a link to the instance that runs on `Folders::Data()`. False when there is none.
    /// Throws `ArgumentError` for a link of several lines or of more than 4095 bytes.
    static bool Forward(const std::string& link);
    /// Makes this the instance that `Forward` reaches. Call it once the preferences are open, which shows that there
    /// is no other.
    static void Listen();
    static void StopListening();
    /// Delivers the forwarded links. The frame loop calls it.
    static void Pump();
};

}  // namespace sw
