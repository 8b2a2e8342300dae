/*
 * Builds a window of game tiles from the list held by the cross promotion manager. The window
 * waits for the manager if there is none yet, makes tiles by copying a template, and later rebinds
 * those tiles by position instead of making them anew. Each tile loads its own banner
 * asynchronously, so a tile can be bound to another game while a download is running; comparing
 * records settles which picture may be shown.
 */
#include "rewards/features/featured_games/arcade_centre_window.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/system/address_opener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "rewards/features/featured_games/cross_promo_manager.h"

namespace sw::TindraWeb3SDK::CrossPromo {
namespace {

// Compares just what a tile shows or opens. A record that differs only in its rewards or in
// `imageUrl` counts as the same and causes no rebinding.
bool SameRecord(const CrossPromoData& a, const CrossPromoData& b) {
    return a.game.gameId == b.game.gameId && a.game.displayName == b.game.displayName &&
           a.game.featureImageUrl == b.game.featureImageUrl && a.url == b.url && a.description == b.description;
}

// Null when there is no manager or it has no default picture; the tile's image is then left
// without a texture.
std::shared_ptr<Texture> DefaultTexture() {
    const auto manager = CrossPromoManager::Instance();
    if (!manager || !manager->defaultImage) return nullptr;
    return manager->defaultImage->ToTexture();
}

}  // namespace

void ArcadeCentreElement::Describe(TypeBuilder<ArcadeCentreElement>& type) {
    type.Base<Component>();
    type.Field("image", &ArcadeCentreElement::image);
    type.Field("title", &ArcadeCentreElement::title);
    type.Field("description", &ArcadeCentreElement::description);
    type.Field("mask", &ArcadeCentreElement::mask);
    type.Action("OpenLink", &ArcadeCentreElement::OpenLink);
}

void ArcadeCentreElement::Initialize(const std::optional<CrossPromoData>& data) {
    // This return does not activate the tile, so a caller reusing a hidden one has to do that
    // itself, as `UpdateOffers` does.
    if (data && crossPromoData && SameRecord(*data, *crossPromoData)) return;
    // Stored before the picture is loaded, because `LoadPicture` checks against it after its
    // download.
    crossPromoData = data;
    if (!data) return Object().SetActive(false);
    LoadPicture(*data);
    if (title) title->SetText(data->game.displayName);
    if (description) description->SetText(data->description);
}

// Takes the record by value, since the tile's own may be replaced while the download is awaited. A
// failed request, a status of 400 or more, or an undecodable picture ends in the default texture.
Task<> ArcadeCentreElement::LoadPicture(CrossPromoData record) {
    if (!record.game.featureImageUrl && image && image->texture) co_return;
    if (image) image->texture = nullptr;
    // A null address gets here only when the tile has no picture yet; as an empty text it skips
    // the download and leads to the default.
    const std::string address = record.game.featureImageUrl.value_or("");
    std::shared_ptr<Texture> texture;
    if (address.contains("http")) {
        try {
            const HttpResponse response =
                co_await Http::Send({.url = address, .maxResponseBytes = PictureBudget::maxFileBytes});
            if (response.Succeeded() && response.status < 400) texture = PictureBudget::Decode(response.body);
        } catch (const std::exception& error) {
            EngineLog::Info(Format("[ArcadeCentreElement] No picture: {0}", error));
        }
        // A tile bound to another game meanwhile keeps that game's picture.
        if (!crossPromoData || !SameRecord(*crossPromoData, record)) co_return;
    }
    ShowPicture(texture ? texture : DefaultTexture());
}

void ArcadeCentreElement::ShowPicture(std::shared_ptr<Texture> texture) {
    if (image) image->texture = std::move(texture);
    if (image) image->GetRect().RebuildLayout();
    // Switched off and on after the new texture and layout are in place, so the mask is enabled
    // afresh for them.
    if (mask) {
        mask->SetEnabled(false);
        mask->SetEnabled(true);
    }
}

void ArcadeCentreElement::OpenLink() const {
    if (crossPromoData && !crossPromoData->url.empty()) AddressOpener::Open(crossPromoData->url);
}

void ArcadeCentreWindowData::Describe(TypeBuilder<ArcadeCentreWindowData>& type) {
    type.Field("offerTemplate", &ArcadeCentreWindowData::offerTemplate);
    type.Field("elementsParent", &ArcadeCentreWindowData::elementsParent);
    type.Field("noOffersPanel", &ArcadeCentreWindowData::noOffersPanel);
}

void ArcadeCentreWindow::Describe(TypeBuilder<ArcadeCentreWindow>& type) {
    type.Base<BaseWindow<ArcadeCentreWindowData>>();
}

void ArcadeCentreWindow::Initialize() {
    if (IsInitialized()) return;
    if (CrossPromoManager::Instance()) return InitializeOffers();
    // The manager raises this event while it is being created, before it starts its fetch, so the
    // list is still empty then and a later `UpdateOffers` fills the window.
    CrossPromoManager::InstanceCreated.Subscribe(this, &ArcadeCentreWindow::InitializeOffers);
}

void ArcadeCentreWindow::OnDestroyed() {
    // The event is static and outlives the window, so a subscription left behind would point to a
    // destroyed object.
    CrossPromoManager::InstanceCreated.Unsubscribe(this, &ArcadeCentreWindow::InitializeOffers);
}

Ref<ArcadeCentreElement> ArcadeCentreWindow::MakeTile() {
    const Ref<ArcadeCentreElement> tile = CopyObjectOf(data.offerTemplate, data.elementsParent);
    // The copy may come from a template that is kept hidden, or that `InitializeOffers` has just
    // hidden as a child of the parent.
    tile->Object().SetActive(true);
    return tile;
}

void ArcadeCentreWindow::InitializeOffers() {
    // One call is enough; from here on the tiles are refreshed through `UpdateOffers`.
    CrossPromoManager::InstanceCreated.Unsubscribe(this, &ArcadeCentreWindow::InitializeOffers);
    const auto manager = CrossPromoManager::Instance();
    cachedOffers.clear();
    if (data.elementsParent) {
        for (const Ref<SceneObject>& child : std::vector(data.elementsParent->Children())) child->SetActive(false);
    }
    if (manager && data.offerTemplate && data.elementsParent) {
        for (const CrossPromoData& record : manager->GetOffers()) {
            const Ref<ArcadeCentreElement> tile = MakeTile();
            tile->Initialize(record);
            cachedOffers.push_back(tile);
        }
    }
    if (data.noOffersPanel) data.noOffersPanel->SetActive(cachedOffers.empty());
    SetIsInitialized(true);
}

void ArcadeCentreWindow::UpdateOffers() {
    const auto manager = CrossPromoManager::Instance();
    if (!manager || !data.offerTemplate || !data.elementsParent) return;
    const std::vector<CrossPromoData>& offers = manager->GetOffers();
    // Tiles are matched to offers by index. With 3 tiles and 5 offers, two tiles are added; with 5
    // tiles and 3 offers, the first three are rebound and the last two are hidden but kept for a
    // longer list.
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (i >= cachedOffers.size()) cachedOffers.push_back(MakeTile());
        cachedOffers[i]->Object().SetActive(true);
        cachedOffers[i]->Initialize(offers[i]);
    }
    for (std::size_t i = offers.size(); i < cachedOffers.size(); ++i) cachedOffers[i]->Object().SetActive(false);
    if (data.noOffersPanel) data.noOffersPanel->SetActive(offers.empty());
}

}  // namespace sw::TindraWeb3SDK::CrossPromo
