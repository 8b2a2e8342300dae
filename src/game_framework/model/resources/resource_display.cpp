/*
 * Shows resources as a single amount with an icon, as a pile of meshes, and as a list of rows on
 * screen. The pile and the list both subscribe to an inventory's `onDisplayedContentsChanged` and
 * read its `displayedContents`. For the pile, a change fills `inventoryRenderData` with pooled
 * records, which OnLateFrame then draws every frame without asking the inventory again. The list
 * first checks whether its rows still fit the contents: if so it refreshes them, otherwise it
 * destroys and remakes them.
 */
#include "game_framework/model/resources/resource_display.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/world/visualiser_data.h"

namespace sw::KVT {
namespace {

// The amounts on the labels below all pass through here, so they share one format.
std::string Amount(double value) {
    return CurrencyUtil::Format(value, 2);
}

}  // namespace

void ResourceDisplay::Describe(TypeBuilder<ResourceDisplay>& type) {
    type.Base<QuantityDisplayBase>();
    type.Field("displayIcon", &ResourceDisplay::displayIcon);
    type.Field("displayAmount", &ResourceDisplay::displayAmount);
}

void ResourceDisplay::Refresh() {
    QuantityDisplayBase::Refresh();
    const std::shared_ptr<Resource> shown = reference.Data();
    // An unknown resource leaves the previous icon in place.
    if (displayIcon && shown) displayIcon->SetSprite(shown->icon);
}

void ResourceDisplay::SetDisplayAmount(double value) {
    if (displayAmount) displayAmount->SetText(Amount(value));
}

void ResourceDisplay::SetTextColor(Color color) {
    if (displayAmount) displayAmount->color = color;
}

void ResourceDisplay::SetupModelStack() {
    const std::shared_ptr<Resource> shown = reference.Data();
    if (!modelStack || !shown) return;
    auto [mesh, materials] = VisualiserData::MeshData::Of(shown->FirstWorldModel());
    modelStack->objectMesh = std::move(mesh);
    modelStack->objectMaterials = std::move(materials);
}

void ResourceInventoryDisplay::Describe(TypeBuilder<ResourceInventoryDisplay>& type) {
    type.Base<Component>();
    type.Field("stackMode", &ResourceInventoryDisplay::stackMode);
    type.Field("columns", &ResourceInventoryDisplay::columns);
    type.Field("rows", &ResourceInventoryDisplay::rows);
    type.Field("stacks", &ResourceInventoryDisplay::stacks);
    type.Field("spacing", &ResourceInventoryDisplay::spacing);
    type.Field("inventory", &ResourceInventoryDisplay::inventory);
    type.Field("camera", &ResourceInventoryDisplay::camera);
    type.Field("maximumGizmos", &ResourceInventoryDisplay::maximumGizmos);
}

// Returns the even scale that makes the mesh's longest side `maxWorldSize` long. Bounds of 2 x 1 x
// 0.5 and a size of 0.4 give 0.4 / 2 = 0.2 on every axis. A mesh without extent gets 1, which
// avoids dividing by zero.
Vec3 ResourceInventoryDisplay::SizeObjectToFixedWorldSize(const Mesh& mesh, float maxWorldSize) {
    const Vec3 size = mesh.LocalBounds().Size();
    const float longest = std::max({size.x, size.y, size.z});
    return Vec3(longest > 0 ? maxWorldSize / longest : 1);
}

void ResourceInventoryDisplay::OnCreated() {
    // A negative capacity would become a huge number in the cast to size_t below, so it counts as
    // 0.
    const int capacity = std::max(Capacity(), 0);
    inventoryRenderData.reserve(static_cast<std::size_t>(capacity));
    // OnContentsChanged draws its records from this pool, so no inventory may be set before it
    // exists.
    renderDataPool = std::make_unique<RoundRobinPool<std::shared_ptr<RenderData>>>(
        [] { return std::make_shared<RenderData>(); }, capacity);
}

void ResourceInventoryDisplay::OnStarted() {
    camera = CameraUtility::MainCamera();
    // A character above this object in the scene decides the inventory, even over one already set
    // in the field. Without a character the field is kept.
    if (const Ref<BaseCharacter> character = Object().GetComponentInParent<BaseCharacter>()) {
        SetInventory(character->resourceInventory);
    }
}

void ResourceInventoryDisplay::SetInventory(Ref<EntityResourceInventory> shown) {
    // `isFollowing` tells whether a subscription is held, which the pointer alone cannot: after
    // OnDisabled the inventory is still set but no longer followed.
    if (inventory && isFollowing) inventory->onDisplayedContentsChanged.UnsubscribeAll(this);
    inventory = shown;
    isFollowing = false;
    if (!inventory) return;
    inventory->onDisplayedContentsChanged.Subscribe(this, &ResourceInventoryDisplay::OnContentsChanged);
    isFollowing = true;
    // The event reports only later changes, so the present contents are taken in at once.
    OnContentsChanged();
}

void ResourceInventoryDisplay::OnDisabled() {
    // The inventory itself is kept, so that OnEnabled can take it up again.
    if (inventory && isFollowing) inventory->onDisplayedContentsChanged.UnsubscribeAll(this);
    isFollowing = false;
}

void ResourceInventoryDisplay::OnEnabled() {
    // What changed while it was off would never show otherwise.
    if (inventory && !isFollowing) SetInventory(inventory);
}

void ResourceInventoryDisplay::OnContentsChanged() {
    // `_idx` runs on through all resources, so they share one pile, while `_count` starts again
    // for each of them.
    _idx = 1;
    // Records go back to the pool before the list is cleared, since the list is what still knows
    // them.
    for (const auto& record : inventoryRenderData) renderDataPool->ReleaseItem(record);
    inventoryRenderData.clear();
    if (!inventory) return;
    _totalItems = inventory->TotalItems();
    const int capacity = Capacity();
    const StackSize size{rows, stacks, columns};
    for (const auto& quantity : inventory->displayedContents) {
        _count = 0;
        const double held = quantity->Amount();
        // Clamped as a double before the cast, because converting a value beyond the range of int
        // is undefined.
        _maxAdd = static_cast<int>(std::clamp(held, 0.0, double(capacity)));
        // When not everything fits, each resource gets a limit in proportion to its amount. With a
        // capacity of 20 and 40 items in all, 30 held give 30 / 40 * 20 = 15, and the other 10
        // give 5.
        if (_totalItems > capacity) {
            const float share =
                static_cast<float>(held) / static_cast<float>(_totalItems) * static_cast<float>(capacity);
            _maxAdd = static_cast<int>(std::floor(std::clamp(share, 0.0f, static_cast<float>(capacity))));
        }
        const std::shared_ptr<Resource> resource = quantity->reference.Data();
        // A part of a unit counts as a whole one: with room to spare, 2.5 held lets 0, 1 and 2
        // pass and makes three records.
        for (_i = 0; _i < held; ++_i) {
            // A full pile ends the method, so the resources after this one are left out too.
            if (std::ssize(inventoryRenderData) >= capacity) return;
            if (_count > _maxAdd) break;
            // A pooled record may have served another resource, so it is overwritten as a whole.
            const auto record = renderDataPool->GetItem();
            *record = RenderData{.type = quantity->reference};
            if (resource) {
                const auto look = VisualiserData::MeshData::Of(resource->backpackModel);
                record->mesh = look.mesh;
                record->materials = look.materials;
                record->position = ObjectStackingUtil::GetObjectPositon(
                    _idx, size, Vec3(0.3f) * resource->backpackModelScale, spacing, stackMode);
                record->offset = resource->backpackModelOffset;
                record->rotation = FromEuler(resource->backpackModelRotation);
                // A longest side of 2 is first scaled by 0.2 to measure 0.4; a
                // `backpackModelScale` of 1.5 then makes it 0.6. The box used for stacking grows
                // by the same factor.
                record->scale = (record->mesh ? SizeObjectToFixedWorldSize(*record->mesh, 0.4f) : Vec3(1)) *
                                resource->backpackModelScale;
            }
            // A record of an unknown resource is added as well, and takes up a position and a part
            // of the capacity.
            inventoryRenderData.push_back(record);
            ++_idx;
            ++_count;
        }
    }
}

void ResourceInventoryDisplay::OnLateFrame() {
    const SceneObject& frame = Object();
    const Quat turn = frame.Rotation();
    for (const auto& record : inventoryRenderData) {
        if (!record->draw || !record->mesh) continue;
        // The offset is laid along the frame's own turned axes, so a pile keeps its shift to the
        // side or back when its carrier turns.
        const Vec3 position = frame.ToWorld(record->position) + turn * Vec3(0, 1, 0) * record->offset.y +
                              turn * Vec3(0, 0, 1) * record->offset.z + turn * Vec3(1, 0, 0) * record->offset.x;
        const Mat4 placement = ComposeMatrix(position, turn * record->rotation, record->scale);
        // The shorter of the two lists sets the number of draws: three sub-meshes with two
        // materials draw the first two.
        for (int k = 0; k < std::ssize(record->materials) && k < record->mesh->SubMeshCount(); ++k) {
            Graphics::DrawMesh({record->mesh, k, record->materials[static_cast<std::size_t>(k)], 0, camera}, placement);
        }
    }
}

void UIResourceInventoryDisplayItem::Describe(TypeBuilder<UIResourceInventoryDisplayItem>& type) {
    type.Base<Component>();
    type.Field("icon", &UIResourceInventoryDisplayItem::icon);
    type.Field("amount", &UIResourceInventoryDisplayItem::amount);
}

// The target goes unused here; the countdown row below takes it for its colour and texts.
void UIResourceInventoryDisplayItem::Refresh(const std::shared_ptr<ResourceQuantity>& content,
                                             const std::shared_ptr<ResourceQuantity>&) {
    if (!content) return;
    const std::shared_ptr<Resource> resource = content->reference.Data();
    if (icon && resource) icon->SetSprite(resource->icon);
    if (amount) amount->SetText("x " + Amount(content->Amount()));
}

void UIResourceInventoryDisplayCountdownItem::Describe(TypeBuilder<UIResourceInventoryDisplayCountdownItem>& type) {
    type.Base<UIResourceInventoryDisplayItem>();
    type.Field("background", &UIResourceInventoryDisplayCountdownItem::background);
    type.Field("backgroundColorIncomplete", &UIResourceInventoryDisplayCountdownItem::backgroundColorIncomplete);
    type.Field("backgroundColorComplete", &UIResourceInventoryDisplayCountdownItem::backgroundColorComplete);
    type.Field("targetAmount", &UIResourceInventoryDisplayCountdownItem::targetAmount);
}

void UIResourceInventoryDisplayCountdownItem::Refresh(const std::shared_ptr<ResourceQuantity>& content,
                                                      const std::shared_ptr<ResourceQuantity>& target) {
    if (!content) return;
    const double held = content->Amount();
    // Without a target, `wanted` is 0.
    const double wanted = target ? target->Amount() : 0;
    if (background) background->color = held >= wanted ? backgroundColorComplete : backgroundColorIncomplete;
    const std::shared_ptr<Resource> resource = content->reference.Data();
    if (icon && resource) icon->SetSprite(resource->icon);
    // Capped at the target: with 7 held and 5 wanted, both labels show 5 and the background has
    // the complete colour.
    if (amount) amount->SetText(Amount(std::min(wanted, held)));
    if (targetAmount) targetAmount->SetText(Amount(wanted));
}

void UIResourceInventoryDisplay::Describe(TypeBuilder<UIResourceInventoryDisplay>& type) {
    type.Base<Component>();
    type.Field("listItem", &UIResourceInventoryDisplay::listItem);
    type.Field("maxItemsDisplayMode", &UIResourceInventoryDisplay::maxItemsDisplayMode);
    type.Field("maxItemsPrefix", &UIResourceInventoryDisplay::maxItemsPrefix);
    type.Field("maxItemsSuffix", &UIResourceInventoryDisplay::maxItemsSuffix);
    type.Field("maxItemsSeparator", &UIResourceInventoryDisplay::maxItemsSeparator);
    type.Field("maxItemsDisplay", &UIResourceInventoryDisplay::maxItemsDisplay);
    type.Field("connectedCharacter", &UIResourceInventoryDisplay::connectedCharacter);
}

void UIResourceInventoryDisplay::OnCreated() {
    instance = this;
    // The item is only a template for MakeListItem to copy, so it is hidden itself.
    if (listItem) listItem->Object().SetActive(false);
}

void UIResourceInventoryDisplay::OnStarted() {
    if (connectedCharacter) SetInventory(connectedCharacter->resourceInventory);
}

void UIResourceInventoryDisplay::SetInventory(Ref<EntityResourceInventory> shown, Targets targets) {
    inventory = shown;
    // Stored before RebuildList runs, which picks the rows by these targets.
    targetAmounts = std::move(targets);
    if (!inventory) return;
    inventory->onDisplayedContentsChanged.Subscribe(this, &UIResourceInventoryDisplay::RebuildList);
    RebuildList();
}

// Of two targets for the same resource the first one counts. Null entries are passed over.
std::shared_ptr<ResourceQuantity> UIResourceInventoryDisplay::TargetFor(const ResourceQuantity& content) const {
    for (const auto& target : targetAmounts) {
        if (target && target->reference == content.reference) return target;
    }
    return nullptr;
}

bool UIResourceInventoryDisplay::IsListed(const ResourceQuantity& content) const {
    // With targets, a resource that is asked for keeps its row even at amount 0; without them,
    // only an amount above 0 earns one.
    return targetAmounts.empty() ? content.Amount() > 0 : TargetFor(content) != nullptr;
}

// A row whose amount fell to 0, or a quantity that rose above it, changes the list too: otherwise a counter would
// stay at "x 0" after all is spent, and one that filled again would never come back.
bool UIResourceInventoryDisplay::RowsMatch() const {
    const auto& shown = inventory->displayedContents;
    for (const auto& [quantity, row] : list) {
        // Quantities are compared as pointers, so a new object for the same resource counts as a
        // change, even with an equal amount.
        if (std::ranges::find(shown, quantity) == shown.end() || !IsListed(*quantity)) return false;
    }
    for (const auto& quantity : shown) {
        const bool hasRow = std::ranges::find(list, quantity, &decltype(list)::value_type::first) != list.end();
        // The loop above finds rows that have to go; this one also finds quantities that still
        // lack a row.
        if (hasRow != IsListed(*quantity)) return false;
    }
    return true;
}

void UIResourceInventoryDisplay::RebuildList() {
    if (!inventory) return;
    if (maxItemsDisplay) {
        const std::string max = Amount(inventory->TotalItemLimit());
        // One mode shows the limit alone, the other puts the displayed total before it: the texts
        // "12" and "50" with the separator "/" give "12/50".
        maxItemsDisplay->SetText(maxItemsDisplayMode == MaxItemsDisplayMode::PREFIX_MAX_SUFFIX
                                     ? maxItemsPrefix + max + maxItemsSuffix
                                     : Amount(inventory->TotalDisplayedItems()) + maxItemsSeparator + max);
    }
    if (RowsMatch()) {
        // A mere change of amount ends here, without destroying or copying any scene object.
        for (const auto& [quantity, row] : list) {
            if (row) row->Refresh(quantity, targetAmounts.empty() ? nullptr : TargetFor(*quantity));
        }
        return;
    }
    // The exchange leaves `list` empty before the first row is destroyed, so it holds no destroyed
    // row while the new ones are added.
    for (const auto& [quantity, row] : std::exchange(list, {})) {
        if (row) row->Object().Destroy();
    }
    // A resource that is not asked for gets no row, nor one that is not held while nothing is asked for.
    for (const auto& quantity : inventory->displayedContents) {
        if (IsListed(*quantity)) MakeListItem(quantity, targetAmounts.empty() ? nullptr : TargetFor(*quantity));
    }
}

void UIResourceInventoryDisplay::MakeListItem(const std::shared_ptr<ResourceQuantity>& content,
                                              const std::shared_ptr<ResourceQuantity>& target) {
    if (!listItem) return;
    const Ref<SceneObject> copy = listItem->Object().Copy(listItem->Object().Parent());
    // The template was switched off in OnCreated, so its copy has to be switched on.
    copy->SetActive(true);
    copy->SetLocalScale(Vec3(1));
    const Ref<UIResourceInventoryDisplayItem> row = copy->GetComponent<UIResourceInventoryDisplayItem>();
    // Entered even if the copy lacks the row component, so RowsMatch still finds the quantity.
    // This is why users of `list` test the row before they call it.
    list.emplace_back(content, row);
    if (row) row->Refresh(content, target);
}

}  // namespace sw::KVT
