#pragma once

namespace sw::KVT {

/// Whether a flight reports each item when it sets off or when it lands.
enum class PerItemCallbackTiming { ON_BEGIN = 0, ON_FINISH = 1 };

}  // namespace sw::KVT
