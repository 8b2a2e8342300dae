/*
 * Describes the `name` of an asset and hands out revisions from an atomic counter, starting at 1.
 */
#include "engine/assets/asset.h"

#include <atomic>

namespace sw {

void Asset::Describe(TypeBuilder<Asset>& type) {
    type.Base<Tracked>().Mark(sharedMark);
    type.Field("name", &Asset::name);
}

std::uint64_t Asset::NextRevision() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

}  // namespace sw
