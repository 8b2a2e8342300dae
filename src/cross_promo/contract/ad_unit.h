#pragma once

#include "base/enum.h"

namespace sw::Halvex::CrossPromo {

/// The names are printed in logs and in the tester panel.
enum class AdUnit { EmbeddedSquare, Banner, Interstitial, Rewarded, MoreGames, InteractiveIcon };
SW_DESCRIBE_ENUM(AdUnit, EmbeddedSquare, Banner, Interstitial, Rewarded, MoreGames, InteractiveIcon)

}  // namespace sw::Halvex::CrossPromo
