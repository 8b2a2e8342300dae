#include "rewards/core/util/sprite_provider.h"

#include <algorithm>

#include "base/type_builder.h"
#include "engine/assets/resources.h"

namespace sw::TindraWeb3SDK {
namespace {

std::shared_ptr<Sprite> Find(const std::vector<IconData>& icons, std::string_view id,
                             std::shared_ptr<Sprite> fallback = {}) {
    const auto found = std::ranges::find(icons, id, &IconData::id);
    return found == icons.end() ? std::move(fallback) : found->sprite;
}

}  // namespace

void IconData::Describe(TypeBuilder<IconData>& type) {
    type.Field("id", &IconData::id);
    type.Field("sprite", &IconData::sprite);
}

void ColorData::Describe(TypeBuilder<ColorData>& type) {
    type.Field("id", &ColorData::id);
    type.Field("color", &ColorData::color);
}

void SpriteProviderAsset::Describe(TypeBuilder<SpriteProviderAsset>& type) {
    type.Base<Asset>();
    type.Field("falloutSprite", &SpriteProviderAsset::falloutSprite);
    type.Field("sprites", &SpriteProviderAsset::sprites);
    type.Field("colors", &SpriteProviderAsset::colors);
    type.Field("avatars", &SpriteProviderAsset::avatars);
}

void SpriteProvider::Initialize() {
    if (isInitialized) return;
    data = Resources::Find<SpriteProviderAsset>("Sprite Provider");
    isInitialized = true;
}

const SpriteProviderAsset& SpriteProvider::Data() {
    Initialize();
    return *data;
}

std::shared_ptr<Sprite> SpriteProvider::GetSprite(std::string_view id) {
    return GetSprite(id, Data().falloutSprite);
}

std::shared_ptr<Sprite> SpriteProvider::GetSprite(std::string_view id, std::string_view falloutSpriteId) {
    return GetSprite(id, Find(Data().sprites, falloutSpriteId));
}

std::shared_ptr<Sprite> SpriteProvider::GetSprite(std::string_view id, std::shared_ptr<Sprite> falloutSprite) {
    return Find(Data().sprites, id, std::move(falloutSprite));
}

Color SpriteProvider::GetColor(std::string_view rewardType) {
    const std::vector<ColorData>& colors = Data().colors;
    const auto found = std::ranges::find(colors, rewardType, &ColorData::id);
    return found == colors.end() ? Color{1, 1, 1, 1} : found->color;
}

std::shared_ptr<Sprite> SpriteProvider::GetAvatarSprite(std::string_view id) {
    return Find(Data().avatars, id);
}

std::vector<IconData> SpriteProvider::GetAllAvatars() {
    return Data().avatars;
}

}  // namespace sw::TindraWeb3SDK
