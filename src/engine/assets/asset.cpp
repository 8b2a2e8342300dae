#include "engine/assets/asset.h"

namespace sw {

void Asset::Describe(TypeBuilder<Asset>& type) {
    type.Base<Tracked>().Mark(sharedMark);
    type.Field("name", &Asset::name);
}

}  // namespace sw
