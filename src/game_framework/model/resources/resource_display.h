#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/round_robin_pool.h"
#include "game_framework/core/tools/object_stack.h"
#include "game_framework/model/economy/quantity_display.h"
#include "game_framework/model/resources/resource_inventory.h"

namespace sw {
class Camera;
class Image;
class Material;
class Mesh;
class Text;
}  // namespace sw

namespace sw::KVT {

/// A label in the world with an amount of a resource and its icon.
class ResourceDisplay : public BaseQuantityDisplay<ResourceReference, EntityResourceInventory> {
public:
    static void Describe(TypeBuilder<ResourceDisplay>& type);

    void Refresh() override;

    Ref<Image> displayIcon;
    Ref<Text> displayAmount;

protected:
    void SetDisplayAmount(double value) override;
    void SetTextColor(Color color) override;
    /// Piles the resource's world model, not its backpack model.
    void SetupModelStack() override;
};

/// A character's carried resources as a pile of small models on its back, each resource its share of the pile.
/// Rebuilt when the displayed contents change, so units appear as they arrive; drawn each frame without objects.
class ResourceInventoryDisplay : public Component {
public:
    struct RenderData {
        bool draw = true;
        ResourceReference type;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
        /// Local to the display.
        Vec3 position;
        Vec3 offset;
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };

    static void Describe(TypeBuilder<ResourceInventoryDisplay>& type);

    /// Each unit's largest side becomes `maxWorldSize`.
    static Vec3 SizeObjectToFixedWorldSize(const Mesh& mesh, float maxWorldSize);

    /// Shows `shown` from now on, and rebuilds.
    virtual void SetInventory(Ref<EntityResourceInventory> shown);
    /// Rebuilds the pile.
    virtual void OnContentsChanged();

    int Capacity() const { return rows * stacks * columns; }

    ObjectStackingUtil::StackMode stackMode = ObjectStackingUtil::StackMode::UPWARDS_SIDEWAYS_BACKWARDS;
    int columns = 3;
    int rows = 2;
    int stacks = 12;
    Vec3 spacing{0.2f};
    Ref<EntityResourceInventory> inventory;
    Ref<Camera> camera;
    std::vector<std::shared_ptr<RenderData>> inventoryRenderData;
    int maximumGizmos = 100;

protected:
    void OnCreated() override;
    void OnStarted() override;
    /// Leaves the inventory; switched on again, it follows the inventory again and rebuilds.
    void OnDisabled() override;
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    std::unique_ptr<RoundRobinPool<std::shared_ptr<RenderData>>> renderDataPool;
    bool isFollowing = false;
    int _idx = 1;
    int _count = 0;
    int _maxAdd = 0;
    int _i = 0;
    double _totalItems = 0;
};

/// A row of the screen list: the resource's icon and amount.
class UIResourceInventoryDisplayItem : public Component {
public:
    static void Describe(TypeBuilder<UIResourceInventoryDisplayItem>& type);

    /// `target` is not used.
    virtual void Refresh(const std::shared_ptr<ResourceQuantity>& content,
                         const std::shared_ptr<ResourceQuantity>& target);

    Ref<Image> icon;
    Ref<Text> amount;
};

/// A row that counts towards a target: the amount held up to the target, the target, and a colour once reached.
class UIResourceInventoryDisplayCountdownItem : public UIResourceInventoryDisplayItem {
public:
    static void Describe(TypeBuilder<UIResourceInventoryDisplayCountdownItem>& type);

    /// Without a target it counts towards nothing held: 0 of 0, complete.
    void Refresh(const std::shared_ptr<ResourceQuantity>& content,
                 const std::shared_ptr<ResourceQuantity>& target) override;

    Ref<Image> background;
    Color backgroundColorIncomplete{1, 1, 1, 1};
    Color backgroundColorComplete{1, 1, 1, 1};
    Ref<Text> targetAmount;
};

/// The screen list of the local player's resources, one row a resource; with targets, as countdown rows.
class UIResourceInventoryDisplay : public Component {
public:
    enum class MaxItemsDisplayMode { NONE = 0, PREFIX_MAX_SUFFIX = 1, CURRENT_AND_MAX = 2 };
    using Targets = std::vector<std::shared_ptr<ResourceQuantity>>;

    static void Describe(TypeBuilder<UIResourceInventoryDisplay>& type);

    /// The one created last.
    static inline Ref<UIResourceInventoryDisplay> instance;

    virtual void MakeListItem(const std::shared_ptr<ResourceQuantity>& content,
                              const std::shared_ptr<ResourceQuantity>& target);
    virtual void RebuildList();
    virtual void SetInventory(Ref<EntityResourceInventory> shown, Targets targets = {});

    Ref<UIResourceInventoryDisplayItem> listItem;
    MaxItemsDisplayMode maxItemsDisplayMode = MaxItemsDisplayMode::CURRENT_AND_MAX;
    std::string maxItemsPrefix;
    std::string maxItemsSuffix = " MAX";
    std::string maxItemsSeparator = "/";
    Ref<Text> maxItemsDisplay;
    Ref<BaseCharacter> connectedCharacter;
    Ref<EntityResourceInventory> inventory;
    /// By the quantity's identity, in the order made.
    std::vector<std::pair<std::shared_ptr<ResourceQuantity>, Ref<UIResourceInventoryDisplayItem>>> list;
    Targets targetAmounts;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    std::shared_ptr<ResourceQuantity> TargetFor(const ResourceQuantity& content) const;
    bool IsListed(const ResourceQuantity& content) const;
    bool RowsMatch() const;
};

SW_DESCRIBE_ENUM(UIResourceInventoryDisplay::MaxItemsDisplayMode, NONE, PREFIX_MAX_SUFFIX, CURRENT_AND_MAX)

}  // namespace sw::KVT
