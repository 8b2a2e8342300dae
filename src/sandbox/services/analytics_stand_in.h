#pragma once

#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// Remembers its consent across launches. While that is off, events reach the journal as "dropped".
class AnalyticsStandIn final : public StandIn {
public:
    explicit AnalyticsStandIn(Sandbox& itsSandbox);

private:
    Platform::PluginObject MakeInstance();
    void LogEvent(const std::string& details) const;

    Platform::PluginObject listener;
};

/// An uncaught exception reaches the journal as "crash", and makes the application quit after the frame.
class CrashReportingStandIn final : public StandIn {
public:
    explicit CrashReportingStandIn(Sandbox& itsSandbox);

private:
    void DefineMainThread();
};

}  // namespace sw::Sandbox
