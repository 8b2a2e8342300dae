#pragma once

#include <string>

#include "base/json.h"

namespace sw::Sandbox {

/// The square video of a promoted game of the sandbox's catalogue: its picture breathing in front of turning rays,
/// its name, the word "SANDBOX" and a pulsing "PLAY NOW" button, as a film of 24 frames at 12 a second that loops
/// without a seam. Drawn on first request and kept.
std::string PromoFilm(const Json& game);

}  // namespace sw::Sandbox
