#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/resources/resource.h"
#include "game_framework/model/resources/spawn_controller.h"

namespace sw::KVT {

class BaseResourceSpawner;
class Upgrade;

/// Decides the model of a new resource pickup and where it lands. The base uses the resource's own model and puts
/// it at the origin.
class ResourceSpawnInfo {
public:
    enum class ModelSelection { DEFAULT_MODEL = 0, RANDOMISED_MODEL = 1 };
    /// Which of the model's axes turns to the ground's normal.
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Describe(TypeBuilder<ResourceSpawnInfo>& type);
    virtual ~ResourceSpawnInfo() = default;

    /// 0 when it suggests nothing.
    virtual int SuggestedMaxSpawn() const { return 0; }
    virtual void Initialize() {}
    virtual Ref<SceneObject> SpawnModel(int idx, const ResourceReference& resource);
    virtual void SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int idx);
    // For authoring tools; nothing in the running game.
    virtual void OnEditorDraw(BaseResourceSpawner&) {}
    virtual void OnEditorDrawSelected(BaseResourceSpawner&) {}

    ModelSelection modelSelection = ModelSelection::DEFAULT_MODEL;

protected:
    /// Turns `object` so that `modelUpAxis` follows `normal`, with `sideways` as the other direction.
    static void Orient(SceneObject& object, Axis modelUpAxis, Vec3 normal, Vec3 sideways);
};

SW_DESCRIBE_ENUM(ResourceSpawnInfo::ModelSelection, DEFAULT_MODEL, RANDOMISED_MODEL)
SW_DESCRIBE_ENUM(ResourceSpawnInfo::Axis, X, Y, Z)

/// On a fixed point, keeping the pickup's rotation.
class ResourceSpawnInfoPoint : public ResourceSpawnInfo {
public:
    static void Describe(TypeBuilder<ResourceSpawnInfoPoint>& type);
    void SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int idx) override;

    Ref<SceneObject> point;
};

/// On the ground below a random point of the square around the spawner, found by a ray straight down.
class ResourceSpawnInfoRaycastCircle : public ResourceSpawnInfo {
public:
    static void Describe(TypeBuilder<ResourceSpawnInfoRaycastCircle>& type);
    void SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int idx) override;
    /// One draw in [-radius, radius].
    float RandomRadius() const;

    float radius = 5;
    float rayHeight = 5;
    int layer = 0;
    Axis modelUpAxis = Axis::Y;
    bool positionModelOnFloor = false;
    float hitNormalOffset = 0;
    float worldYOffset = 0;
};

/// On the surface of a sphere collider, found by a ray from outside towards its centre.
class ResourceSpawnInfoRaycastSphere : public ResourceSpawnInfo {
public:
    static void Describe(TypeBuilder<ResourceSpawnInfoRaycastSphere>& type);
    void SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int idx) override;
    /// A whole number, -1 or 0.
    float RandomRadius() const;

    Ref<SphereCollider> sphere;
    bool useOnlyTopHalf = true;
    int layer = 0;
    Axis modelUpAxis = Axis::Y;
    float hitNormalOffset = 0;
    bool debug = false;
};

/// On prepared spots, one slot each; a slot beyond their number wraps around. Optionally the spots are the models.
class ResourceSpawnInfoSpots : public ResourceSpawnInfo {
public:
    static void Describe(TypeBuilder<ResourceSpawnInfoSpots>& type);
    int SuggestedMaxSpawn() const override { return static_cast<int>(spots.size()); }
    void Initialize() override;
    Ref<SceneObject> SpawnModel(int idx, const ResourceReference& resource) override;
    void SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int idx) override;

    bool useSpotsAsResourceModels = true;
    std::vector<Ref<SceneObject>> spots;

private:
    /// Throws `InvalidOperationError` without spots.
    const Ref<SceneObject>& SpotOf(int idx) const;
};

/// One spawn info of each kind, and which is in force.
class ResourceSpawnInfoReference {
public:
    enum class Type { RAYCASTED_CIRCLE = 0, RAYCASTED_SPHERE = 1, SPOTS = 2, POINT = 3 };

    static void Describe(TypeBuilder<ResourceSpawnInfoReference>& type);

    /// Null for a `type` outside the four.
    ResourceSpawnInfo* Info();

    Type type = Type::RAYCASTED_CIRCLE;
    ResourceSpawnInfoRaycastCircle spawnCircle;
    ResourceSpawnInfoRaycastSphere spawnSphere;
    ResourceSpawnInfoSpots spawnSpots;
    ResourceSpawnInfoPoint spawnPoint;
};

SW_DESCRIBE_ENUM(ResourceSpawnInfoReference::Type, RAYCASTED_CIRCLE, RAYCASTED_SPHERE, SPOTS, POINT)

/// For authoring tools only.
struct ResourceSpawnerMetaData {
    static void Describe(TypeBuilder<ResourceSpawnerMetaData>& type);

    std::string name;
    std::string description;
};

/// A spawn controller whose items are resource pickups, filling its slots from the highest down.
class BaseResourceSpawner : public BaseSpawnController<Pickup> {
public:
    enum class HarvestMode { INSTANTLY_COLLECTIBLE = 0, REQUIRES_ACTION = 1 };

    static void Describe(TypeBuilder<BaseResourceSpawner>& type);

    /// The enabled spawner of `resource` nearest to `target`, the first of equals; with `mustHaveResources`, only
    /// those that hold items.
    static Ref<BaseResourceSpawner> FindNearest(Vec3 target, const ResourceReference& resource, bool mustHaveResources);

    Ref<Pickup> Produce() override;
    bool EditorDisableMaxProductionField() override;
    void OnItemDestroyed(Ref<Pickup> collectible) override;
    /// Releases every pickup once, until the spawner has been emptied. With physics they drop first, and become
    /// collectible a second later.
    virtual void MakeResourcesCollectible(bool addPhysics);
    /// Sends up to `number` pickups of the lowest slots; one that does not fit stays in its slot.
    virtual void SendResourcesToCharacter(Ref<BaseCharacter> character, int number,
                                          std::optional<Vec3> sourcePosition = {});
    bool HasSuggestedMaxProduction() { return Info() && Info()->SuggestedMaxSpawn() > 0; }

    static inline std::vector<Ref<BaseResourceSpawner>> objects;

    ResourceReference resource;
    HarvestMode harvestMode = HarvestMode::INSTANTLY_COLLECTIBLE;
    ResourceSpawnInfoReference spawnInfo;
    ResourceSpawnerMetaData metaData;
    bool hasMadeResourcesCollectible = false;

protected:
    void OnStarted() override;
    void OnEnabled() override { objects.push_back(this); }
    void OnDisabled() override { std::erase(objects, Ref<BaseResourceSpawner>(this)); }
    virtual void OnEditorDraw();
    virtual void OnEditorDrawSelected();

    /// Throws `InvalidOperationError` when the reference names no kind.
    ResourceSpawnInfo& RequiredInfo();
    ResourceSpawnInfo* Info() { return spawnInfo.Info(); }
};

SW_DESCRIBE_ENUM(BaseResourceSpawner::HarvestMode, INSTANTLY_COLLECTIBLE, REQUIRES_ACTION)

/// A resource spawner with an upgrade for more slots and one for faster production, both saved with it.
class ResourceSpawner : public BaseResourceSpawner {
public:
    static void Describe(TypeBuilder<ResourceSpawner>& type);

    /// ceil(`maxProduction` x the upgrade's percentage).
    int MaxProductionAdd() const override;
    /// 1 / (1 + the speed upgrade's percentage).
    float SpeedMultiplier() const override;
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override;

    std::shared_ptr<Upgrade> maxProductionUpgrade;
    std::shared_ptr<Upgrade> speedUpgrade;
};

/// Keeps new pickups on `point` for a while, not collectible, and then lets them go.
class ResourceSpawnerParenter : public Component {
public:
    enum class DeparentTiming { DO_NOT_DEPARENT = 0, DEPARENT_AT_FIXED_TIME = 1, DEPARENT_AT_ANIMATION_FINISHED = 2 };

    using DeparentEvent = Event<Ref<BaseResourceSpawner>, Ref<Pickup>>;

    static void Describe(TypeBuilder<ResourceSpawnerParenter>& type);

    void SetSpawnLocation(Ref<Pickup> collectible);
    void Deparent(Ref<Pickup> collectible);

    Ref<SceneObject> point;
    bool makeNonCollectibleOnParent = true;
    DeparentTiming deparentTiming = DeparentTiming::DO_NOT_DEPARENT;
    bool makeCollectibleOnDeparent = true;
    float deparentTime = 1;
    Ref<GenericAnimation> deparentAnimation;
    DeparentEvent deparentFinishedEvent;
    Ref<BaseResourceSpawner> spawner;
    Ref<SceneObject> collectibleTransform;

protected:
    void OnCreated() override;
};

SW_DESCRIBE_ENUM(ResourceSpawnerParenter::DeparentTiming, DO_NOT_DEPARENT, DEPARENT_AT_FIXED_TIME,
                 DEPARENT_AT_ANIMATION_FINISHED)

/// Piles released pickups, one step a held item. Bound to a parenter's `deparentFinishedEvent` in the scene.
class ResourceSpawnerDeparentStacker : public Component {
public:
    static void Describe(TypeBuilder<ResourceSpawnerDeparentStacker>& type);

    void Stack(Ref<BaseResourceSpawner> spawner, Ref<Pickup> collectible);

    Vec3 stackDirection{0, 1, 0};
    bool makeCollectibleOnStack = true;
};

}  // namespace sw::KVT
