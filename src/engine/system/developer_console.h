#pragma once

namespace sw {

/// The overlay in which a platform shows errors during development. A window has none to draw.
struct DeveloperConsole {
    static inline bool isVisible = false;
};

}  // namespace sw
