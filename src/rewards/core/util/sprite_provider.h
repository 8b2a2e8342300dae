#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/assets/asset.h"
#include "engine/render/sprite.h"

namespace sw::TindraWeb3SDK {

struct IconData {
    static void Describe(TypeBuilder<IconData>& type);

    std::string id;
    std::shared_ptr<Sprite> sprite;
};

struct ColorData {
    static void Describe(TypeBuilder<ColorData>& type);

    std::string id;
    Color color;
};

class SpriteProviderAsset final : public Asset {
public:
    static void Describe(TypeBuilder<SpriteProviderAsset>& type);

    std::shared_ptr<Sprite> falloutSprite;
    std::vector<IconData> sprites;
    std::vector<ColorData> colors;
    std::vector<IconData> avatars;
};

/// Icons, colours and avatars by exact id, from the resource "Sprite Provider". Without it a look-up throws.
class SpriteProvider {
public:
    static void Initialize();

    /// An unknown id gives the asset's fallback sprite, the sprite of the second id, or the given one.
    static std::shared_ptr<Sprite> GetSprite(std::string_view id);
    static std::shared_ptr<Sprite> GetSprite(std::string_view id, std::string_view falloutSpriteId);
    static std::shared_ptr<Sprite> GetSprite(std::string_view id, std::shared_ptr<Sprite> falloutSprite);
    /// White for an unknown id.
    static Color GetColor(std::string_view rewardType);
    /// Null for an unknown id.
    static std::shared_ptr<Sprite> GetAvatarSprite(std::string_view id);
    static std::vector<IconData> GetAllAvatars();

private:
    static const SpriteProviderAsset& Data();

    static inline bool isInitialized = false;
    static inline Ref<SpriteProviderAsset> data;
};

}  // namespace sw::TindraWeb3SDK
