#pragma once

#include <string>
#include <string_view>

#include "base/enum.h"

namespace sw {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
SW_DESCRIBE_ENUM(Reachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
SW_DESCRIBE_ENUM(BatteryStatus, Unknown, Charging, Discharging, NotCharging, Full)

enum class ScreenOrientation { Portrait, LandscapeLeft };
SW_DESCRIBE_ENUM(ScreenOrientation, Portrait, LandscapeLeft)

struct DeviceLocale {
    /// From "de_AT.UTF-8" or "de-AT". What names no language gives the defaults; a missing region stays "US".
    static DeviceLocale Parse(std::string_view name);

    /// "en-US".
    std::string Tag() const;
    /// In English; "Unknown" for a rare language.
    std::string_view LanguageName() const;

    std::string language = "en";
    std::string region = "US";
};

struct DeviceFacts {
    std::string name;
    std::string model;
    std::string operatingSystem;
    std::string processor;
    int processorCount = 1;
    int memoryMegabytes = 0;
    std::string graphicsName = "None";
    std::string graphicsVersion;
    int graphicsMemoryMegabytes = 0;
    bool hasGyroscope = false;
    bool hasAccelerometer = false;
    /// From 0 to 1; negative when unknown.
    float batteryLevel = -1;
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
    DeviceLocale locale;
    /// "Europe/Vienna".
    std::string timeZone;
};

/// Facts about the device. Main thread only.
class Device {
public:
    /// Read from the machine on first use. Whoever knows better writes here: the renderer its graphics device, a
    /// stand-in for the phone its network or region.
    static DeviceFacts& Facts();
    static ScreenOrientation Orientation();

    /// 32 hexadecimal digits, drawn once for each data folder. It outlives the deletion of preferences and files.
    static std::string UniqueId();
};

}  // namespace sw
