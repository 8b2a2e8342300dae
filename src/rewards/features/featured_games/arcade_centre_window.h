#pragma once

#include <optional>
#include <vector>

#include "rewards/core/ui/base_window.h"
#include "rewards/features/featured_games/cross_promo_records.h"

namespace sw {
class Mask;
class RawImage;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK::CrossPromo {

/// One featured game: its banner, name and description. A tap opens its store page.
class ArcadeCentreElement final : public Component {
public:
    static void Describe(TypeBuilder<ArcadeCentreElement>& type);

    /// Binding the record already shown does nothing; none hides the tile.
    void Initialize(const std::optional<CrossPromoData>& data);
    void OpenLink() const;

    const std::optional<CrossPromoData>& Data() const { return crossPromoData; }

    Ref<RawImage> image;
    Ref<Text> title;
    Ref<Text> description;
    Ref<Mask> mask;

private:
    Task<> LoadPicture(CrossPromoData record);
    void ShowPicture(std::shared_ptr<Texture> texture);

    std::optional<CrossPromoData> crossPromoData;
};

struct ArcadeCentreWindowData {
    static void Describe(TypeBuilder<ArcadeCentreWindowData>& type);

    Ref<ArcadeCentreElement> offerTemplate;
    Ref<SceneObject> elementsParent;
    Ref<SceneObject> noOffersPanel;
};

/// The featured games, one tile each. The tiles follow the manager's list at every show.
class ArcadeCentreWindow final : public BaseWindow<ArcadeCentreWindowData> {
public:
    static void Describe(TypeBuilder<ArcadeCentreWindow>& type);

    void InitializeOffers();
    void UpdateOffers();

    const std::vector<Ref<ArcadeCentreElement>>& Tiles() const { return cachedOffers; }

protected:
    void Initialize() override;
    void UpdateData() override { UpdateOffers(); }
    void OnDestroyed() override;

private:
    Ref<ArcadeCentreElement> MakeTile();

    std::vector<Ref<ArcadeCentreElement>> cachedOffers;
};

}  // namespace sw::TindraWeb3SDK::CrossPromo
