#pragma once

#include <string>
#include <string_view>

namespace sw::Sandbox {

/// An id that may be shown and logged.
std::string NewId();
/// A token, code or id that grants something. Its length is what `MaskSecrets` knows it by.
std::string NewSecret();
std::string MaskSecrets(std::string_view text);

/// "2026-01-15T12:00:00.000Z", from `Clock::Wall()`. These texts sort as their times do.
std::string Timestamp(double secondsFromNow = 0);
/// "2026-01-15", in UTC.
std::string Today();

}  // namespace sw::Sandbox
