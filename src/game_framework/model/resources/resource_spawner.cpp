/*
 * Produces resource pickups into a spawner's slots, places them, and releases or sends them to
 * characters. The spawner asks its selected spawn info first for a model and then for a location,
 * passing the same slot index to both. Once a pickup is in its slot the produce event is raised,
 * which lets a parenter attach it to a point and detach it later. The parenter's own event can
 * then drive a stacker, which offsets the pickup by the number of items held. Upgrades change the
 * slot count and the production speed through two overrides.
 */
#include "game_framework/model/resources/resource_spawner.h"

#include <cmath>

#include "base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/model/purchasables/upgrade.h"

namespace sw::KVT {
namespace {

/// A ray that meets nothing would drop the pickup at the world's origin: it lands at `fallback`, upright.
RaycastHit Cast(const Ray& ray, float distance, int layer, Vec3 fallback) {
    if (auto hit = Physics::Raycast(ray, distance, LayerMask::Of(layer))) return *hit;
    return RaycastHit{.point = fallback, .normal = sw::Axis::up};
}

/// A line that shows for five seconds.
void DebugLine(Vec3 from, Vec3 to, Color color) {
    const Ref<SceneObject> line = SceneObject::Create("Debug line");
    line->AddComponent<LineRenderer>([&](LineRenderer& renderer) {
        // The line gets a material of its own, so its colour does not spread to other objects.
        renderer.points = {from, to};
        renderer.width = 0.02f;
        renderer.OwnMaterial().color = color;
        renderer.OwnMaterial().unlit = true;
    });
    // The delayed call is bound to the line, so nothing is destroyed twice if the line has gone
    // earlier.
    CInvoker::InvokeDelayed(WhileAlive(line, [line] { line->Destroy(); }), 5);
}

}  // namespace

void ResourceSpawnInfo::Describe(TypeBuilder<ResourceSpawnInfo>& type) {
    type.Field("modelSelection", &ResourceSpawnInfo::modelSelection);
}

// The slot index is ignored here; the spots override uses it to choose which spot to copy.
Ref<SceneObject> ResourceSpawnInfo::SpawnModel(int, const ResourceReference& resource) {
    return modelSelection == ModelSelection::RANDOMISED_MODEL ? ResourceUtility::SpawnResourceRandomWorldModel(resource)
                                                              : ResourceUtility::SpawnResourceMainModel(resource);
}

void ResourceSpawnInfo::SetSpawnLocation(SceneObject& collectible, Vec3, int) {
    collectible.SetPosition({});
    collectible.SetRotation(Quat(1, 0, 0, 0));
}

// The normal is the first direction given to the look rotation for Z and the second for Y, with
// `sideways` taking the other place. `sideways` therefore settles the turn around the normal.
void ResourceSpawnInfo::Orient(SceneObject& object, Axis modelUpAxis, Vec3 normal, Vec3 sideways) {
    switch (modelUpAxis) {
        case Axis::Z: object.SetRotation(LookRotation(normal, sideways)); break;
        case Axis::Y: object.SetRotation(LookRotation(sideways, normal)); break;
        case Axis::X: break;
    }
}

void ResourceSpawnInfoPoint::Describe(TypeBuilder<ResourceSpawnInfoPoint>& type) {
    type.Base<ResourceSpawnInfo>();
    type.Field("point", &ResourceSpawnInfoPoint::point);
}

// With no point set nothing is moved, and the pickup stays where it was created.
void ResourceSpawnInfoPoint::SetSpawnLocation(SceneObject& collectible, Vec3, int) {
    if (point) collectible.SetPosition(point->Position());
}

void ResourceSpawnInfoRaycastCircle::Describe(TypeBuilder<ResourceSpawnInfoRaycastCircle>& type) {
    type.Base<ResourceSpawnInfo>();
    type.Field("radius", &ResourceSpawnInfoRaycastCircle::radius);
    type.Field("rayHeight", &ResourceSpawnInfoRaycastCircle::rayHeight);
    type.Field("layer", &ResourceSpawnInfoRaycastCircle::layer);
    type.Field("modelUpAxis", &ResourceSpawnInfoRaycastCircle::modelUpAxis);
    type.Field("positionModelOnFloor", &ResourceSpawnInfoRaycastCircle::positionModelOnFloor);
    type.Field("hitNormalOffset", &ResourceSpawnInfoRaycastCircle::hitNormalOffset);
    type.Field("worldYOffset", &ResourceSpawnInfoRaycastCircle::worldYOffset);
}

float ResourceSpawnInfoRaycastCircle::RandomRadius() const {
    return Random::Range(-radius, radius);
}

void ResourceSpawnInfoRaycastCircle::SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int) {
    const float dx = RandomRadius();
    const float dz = RandomRadius();
    const Vec3 origin = sourceLocation + Vec3(dx, 0, dz) + sw::Axis::up * rayHeight;
    // The ray starts `rayHeight` above the source and is twice that long, so it ends as far below.
    // With 5 it finds ground from 5 above to 5 below the spawner's height; beyond that the source
    // location is used.
    const RaycastHit hit = Cast({origin, -sw::Axis::up}, 2 * rayHeight, layer, sourceLocation);
    collectible.SetPosition(hit.point);
    const Vec3 sideways{RandomRadius(), 0, RandomRadius()};
    Orient(collectible, modelUpAxis, hit.normal, sideways);
    // Comes after the turn, because how far a model reaches down depends on its rotation.
    if (positionModelOnFloor) GameUtil::PositionObjectOnFloor(collectible, hit.point);
    // Reads the position again, since the floor fit may have changed it. Both offsets are
    // subtracted, so positive values push the model into the ground: on level ground 0.1 and 0.2
    // lower it by 0.3.
    collectible.SetPosition(collectible.Position() - hit.normal * hitNormalOffset - sw::Axis::up * worldYOffset);
}

void ResourceSpawnInfoRaycastSphere::Describe(TypeBuilder<ResourceSpawnInfoRaycastSphere>& type) {
    type.Base<ResourceSpawnInfo>();
    type.Field("sphere", &ResourceSpawnInfoRaycastSphere::sphere);
    type.Field("useOnlyTopHalf", &ResourceSpawnInfoRaycastSphere::useOnlyTopHalf);
    type.Field("layer", &ResourceSpawnInfoRaycastSphere::layer);
    type.Field("modelUpAxis", &ResourceSpawnInfoRaycastSphere::modelUpAxis);
    type.Field("hitNormalOffset", &ResourceSpawnInfoRaycastSphere::hitNormalOffset);
    type.Field("debug", &ResourceSpawnInfoRaycastSphere::debug);
}

float ResourceSpawnInfoRaycastSphere::RandomRadius() const {
    return static_cast<float>(Random::Range(-1, 1));
}

// Picks a random point on the sphere and casts inwards to the centre, so whatever lies on `layer`
// along that radius, the sphere's own collider included, can stop the ray. A missing collider
// throws, as there is no radius to work from.
void ResourceSpawnInfoRaycastSphere::SetSpawnLocation(SceneObject& collectible, Vec3 sourceLocation, int) {
    if (!sphere) throw InvalidOperationError("A sphere spawn info needs its sphere collider.");
    const float r = sphere->radius;
    Vec3 u = Random::OnUnitSphere() * r;
    // Mirrors a lower point instead of drawing again, which keeps the spread over the top half
    // even and needs one draw: a height of -0.6 becomes 0.6.
    if (u.y < 0 && useOnlyTopHalf) u.y = -u.y;
    const Vec3 direction = Normalized(u);
    const Vec3 center = sphere->Object().Position() + sphere->center;
    const Vec3 origin = center + u;
    // A ray that starts on a surface does not see it, and the origin lies on the sphere's own: start a little outside.
    const float lead = 0.01f * r;
    // The length includes the lead, so the ray ends exactly at the centre: for r = 2 it starts
    // 2.02 away and is 2.02 long.
    const RaycastHit hit = Cast({origin + direction * lead, -direction}, r + lead, layer, sourceLocation);
    // Red shows the radius that was searched, green the normal at the landing point, one unit long
    // if the normal is.
    if (debug) {
        DebugLine(origin, origin - u, {1, 0, 0, 1});
        DebugLine(hit.point, hit.point + hit.normal, {0, 1, 0, 1});
    }
    collectible.SetPosition(hit.point);
    Orient(collectible, modelUpAxis, hit.normal, {RandomRadius(), 0, RandomRadius()});
    collectible.SetPosition(collectible.Position() - hit.normal * hitNormalOffset);
}

void ResourceSpawnInfoSpots::Describe(TypeBuilder<ResourceSpawnInfoSpots>& type) {
    type.Base<ResourceSpawnInfo>();
    type.Field("useSpotsAsResourceModels", &ResourceSpawnInfoSpots::useSpotsAsResourceModels);
    type.Field("spots", &ResourceSpawnInfoSpots::spots);
}

const Ref<SceneObject>& ResourceSpawnInfoSpots::SpotOf(int idx) const {
    if (spots.empty()) throw InvalidOperationError("A spots spawn info needs at least one spot.");
    const int count = static_cast<int>(spots.size());
    // The second modulo is for negative indices, where C++ keeps the sign: with 4 spots, -1 gives
    // -1, then 3, then 3. Index 5 gives 1.
    return spots[static_cast<std::size_t>(((idx % count) + count) % count)];
}

// Spots that serve as models are only templates, so they are hidden and their copies are shown
// instead. When they only mark places they are left as they are.
void ResourceSpawnInfoSpots::Initialize() {
    if (!useSpotsAsResourceModels) return;
    for (const Ref<SceneObject>& spot : spots) {
        if (spot) spot->SetActive(false);
    }
}

// Copies the slot's spot and clears the copy's local pose. The location step puts it back on the
// spot, as both use the same index.
Ref<SceneObject> ResourceSpawnInfoSpots::SpawnModel(int idx, const ResourceReference& resource) {
    if (!useSpotsAsResourceModels) return ResourceSpawnInfo::SpawnModel(idx, resource);
    const Ref<SceneObject> copy = SpotOf(idx)->Copy();
    copy->SetLocalPosition({});
    copy->SetLocalRotation(Quat(1, 0, 0, 0));
    // The spot was switched off at initialisation, so its copy has to be switched on.
    copy->SetActive(true);
    return copy;
}

void ResourceSpawnInfoSpots::SetSpawnLocation(SceneObject& collectible, Vec3, int idx) {
    const Ref<SceneObject>& spot = SpotOf(idx);
    collectible.SetPosition(spot->Position());
    collectible.SetRotation(spot->Rotation());
}

void ResourceSpawnInfoReference::Describe(TypeBuilder<ResourceSpawnInfoReference>& type) {
    type.Field("type", &ResourceSpawnInfoReference::type);
    type.Field("spawnCircle", &ResourceSpawnInfoReference::spawnCircle);
    type.Field("spawnSphere", &ResourceSpawnInfoReference::spawnSphere);
    type.Field("spawnSpots", &ResourceSpawnInfoReference::spawnSpots);
    type.Field("spawnPoint", &ResourceSpawnInfoReference::spawnPoint);
}

// The pointer leads into this object, so it must not outlive it, and a later change of `type` does
// not redirect a pointer already taken.
ResourceSpawnInfo* ResourceSpawnInfoReference::Info() {
    switch (type) {
        case Type::RAYCASTED_CIRCLE: return &spawnCircle;
        case Type::RAYCASTED_SPHERE: return &spawnSphere;
        case Type::SPOTS: return &spawnSpots;
        case Type::POINT: return &spawnPoint;
    }
    // Reached by a value outside the enum, such as one cast from a number. `RequiredInfo` turns
    // this null into an exception.
    return nullptr;
}

void ResourceSpawnerMetaData::Describe(TypeBuilder<ResourceSpawnerMetaData>& type) {
    type.Field("name", &ResourceSpawnerMetaData::name);
    type.Field("description", &ResourceSpawnerMetaData::description);
}

void BaseResourceSpawner::Describe(TypeBuilder<BaseResourceSpawner>& type) {
    type.Base<BaseSpawnController<Pickup>>();
    type.Field("resource", &BaseResourceSpawner::resource);
    type.Field("harvestMode", &BaseResourceSpawner::harvestMode);
    type.Field("spawnInfo", &BaseResourceSpawner::spawnInfo);
    type.Field("metaData", &BaseResourceSpawner::metaData);
    type.Field("hasMadeResourcesCollectible", &BaseResourceSpawner::hasMadeResourcesCollectible);
}

ResourceSpawnInfo& BaseResourceSpawner::RequiredInfo() {
    ResourceSpawnInfo* info = Info();
    if (!info) throw InvalidOperationError(Format("The spawner '{0}' has no spawn info.", Object().name));
    return *info;
}

// A suggestion above 0 replaces the configured maximum: 6 spots give 6 slots, while the other
// kinds suggest 0 and keep the configured value. Production is enabled last, so it stays off when
// the spawn info is missing and the check throws.
void BaseResourceSpawner::OnStarted() {
    BaseSpawnController::OnStarted();
    if (HasSuggestedMaxProduction()) maxProduction = Info()->SuggestedMaxSpawn();
    RequiredInfo().Initialize();
    isProductionEnabled = true;
}

// Returns true when the maximum comes from the spawn info and is not to be edited. It also writes
// the value, so the field shows what start-up will use.
bool BaseResourceSpawner::EditorDisableMaxProductionField() {
    const bool suggested = HasSuggestedMaxProduction();
    if (suggested) maxProduction = Info()->SuggestedMaxSpawn();
    return suggested;
}

void BaseResourceSpawner::OnEditorDraw() {
    if (ResourceSpawnInfo* info = Info()) info->OnEditorDraw(*this);
}

void BaseResourceSpawner::OnEditorDrawSelected() {
    if (ResourceSpawnInfo* info = Info()) info->OnEditorDrawSelected(*this);
}

// Fills one free slot with a single unit, or returns null without creating anything when none is
// free.
Ref<Pickup> BaseResourceSpawner::Produce() {
    if (debug) EngineLog::Info(">> Production");
    PoseByFillLevel();
    GetMaxProduction();
    const int slot = LastFreeItemSlot();
    if (slot < 0) return nullptr;
    ResourceSpawnInfo& info = RequiredInfo();
    const Ref<SceneObject> model = info.SpawnModel(slot, resource);
    const Ref<Pickup> pickup = PickupManager::SpawnResourcePickup(model, {0, 5000, 0}, resource, 1);
    // A collected pickup reports back here, which is how the spawner learns of it and can allow
    // the next release.
    pickup->onPickup.Subscribe(this, [this, pickup](Ref<BaseCharacter>) { OnItemDestroyed(pickup); });
    // Placed through the pickup's object, so the location is set after the model has become a
    // pickup.
    info.SetSpawnLocation(pickup->Object(), Object().Position(), slot);
    SetItemSlot(slot, pickup);
    // Set before the event, so a listener has the last word: the parenter can switch collecting
    // off again even in the instant mode.
    pickup->SetCollectible(harvestMode == HarvestMode::INSTANTLY_COLLECTIBLE);
    // Raised after the slot is taken, so listeners that count the spawner's items find this pickup
    // included.
    onProduce.Raise(pickup);
    return pickup;
}

// The base handles the pickup first, so the test for remaining items sees the state after it.
// Emptying the spawner re-arms `MakeResourcesCollectible`.
void BaseResourceSpawner::OnItemDestroyed(Ref<Pickup> collectible) {
    BaseSpawnController::OnItemDestroyed(collectible);
    if (!HasItems()) hasMadeResourcesCollectible = false;
}

void BaseResourceSpawner::MakeResourcesCollectible(bool addPhysics) {
    // Pickups produced after a release are not covered by a second call until the spawner has been
    // emptied.
    if (hasMadeResourcesCollectible) return;
    hasMadeResourcesCollectible = true;
    // Walks a copy, because a pickup collected during the loop would change the slots being
    // iterated.
    for (const Ref<Pickup>& pickup : std::vector(activeItemSlots)) {
        if (!pickup) continue;
        if (addPhysics) {
            pickup->AddPhysics(1, 1, -1);
            // Each pickup has its own delayed call, which is dropped if that pickup is gone by
            // then.
            CInvoker::InvokeDelayed(WhileAlive(pickup, [pickup] { pickup->SetCollectible(true); }), 1);
        } else {
            pickup->SetCollectible(true);
        }
    }
}

void BaseResourceSpawner::SendResourcesToCharacter(Ref<BaseCharacter> character, int number,
                                                   std::optional<Vec3> sourcePosition) {
    for (int i = 0; i < number; ++i) {
        // Looked up anew on each pass, so a slot freed by the last send is passed over. Running
        // out of pickups ends the loop early.
        const int slot = FirstOccupiedItemSlot();
        if (slot < 0) return;
        const Ref<Pickup> pickup = GetItemSlot(slot);
        if (sourcePosition) pickup->Object().SetPosition(*sourcePosition);
        pickup->SendToCharacter(character);
    }
}

Ref<BaseResourceSpawner> BaseResourceSpawner::FindNearest(Vec3 target, const ResourceReference& resource,
                                                          bool mustHaveResources) {
    return NearestSpawner(objects, target, [&](const BaseResourceSpawner& spawner) {
        return spawner.resource == resource && (!mustHaveResources || spawner.HasItems());
    });
}

void ResourceSpawner::Describe(TypeBuilder<ResourceSpawner>& type) {
    type.Base<BaseResourceSpawner>();
    type.Field("maxProductionUpgrade", &ResourceSpawner::maxProductionUpgrade);
    type.Field("speedUpgrade", &ResourceSpawner::speedUpgrade);
}

// With a maximum of 10 and a share of 0.25, 2.5 is rounded up to 3 extra slots. No upgrade adds
// none.
int ResourceSpawner::MaxProductionAdd() const {
    if (!maxProductionUpgrade) return 0;
    const auto share = static_cast<float>(maxProductionUpgrade->GetAffectAsPercentage());
    const float add = std::ceil(static_cast<float>(maxProduction) * share);
    // Converting a float that is not finite or does not fit an int is undefined, so the first
    // gives 0 and large values are clamped before the cast.
    return std::isfinite(add) ? static_cast<int>(std::clamp(add, -1e6f, 1e6f)) : 0;
}

float ResourceSpawner::SpeedMultiplier() const {
    if (!speedUpgrade) return 1;
    const auto share = static_cast<float>(speedUpgrade->GetAffectAsPercentage());
    // A share of 0.25 gives 0.8 and a share of 1 gives 0.5. At -1 or below the division would fail
    // or turn negative, so the multiplier stays 1; NaN fails the comparison and ends there too.
    return share + 1 > 0 ? 1 / (share + 1) : 1;
}

Json ResourceSpawner::SerializeJSON() const {
    Json node = BaseResourceSpawner::SerializeJSON();
    if (maxProductionUpgrade) node["maxProductionUpgrade"] = maxProductionUpgrade->SerializeJSON();
    if (speedUpgrade) node["speedUpgrade"] = speedUpgrade->SerializeJSON();
    return node;
}

// An upgrade is loaded only when it is set and the data has its key, so older or partial data
// leaves it unchanged. The keys must match those written by `SerializeJSON`.
void ResourceSpawner::DeserializeJSON(const Json& node) {
    BaseResourceSpawner::DeserializeJSON(node);
    if (!node.is_object()) return;
    if (maxProductionUpgrade && node.contains("maxProductionUpgrade")) {
        maxProductionUpgrade->DeserializeJSON(node["maxProductionUpgrade"]);
    }
    if (speedUpgrade && node.contains("speedUpgrade")) speedUpgrade->DeserializeJSON(node["speedUpgrade"]);
}

void ResourceSpawnerParenter::Describe(TypeBuilder<ResourceSpawnerParenter>& type) {
    type.Base<Component>();
    type.Field("point", &ResourceSpawnerParenter::point);
    type.Field("makeNonCollectibleOnParent", &ResourceSpawnerParenter::makeNonCollectibleOnParent);
    type.Field("deparentTiming", &ResourceSpawnerParenter::deparentTiming);
    type.Field("makeCollectibleOnDeparent", &ResourceSpawnerParenter::makeCollectibleOnDeparent);
    type.Field("deparentTime", &ResourceSpawnerParenter::deparentTime);
    type.Field("deparentAnimation", &ResourceSpawnerParenter::deparentAnimation);
    type.Field("deparentFinishedEvent", &ResourceSpawnerParenter::deparentFinishedEvent);
}

// The spawner must sit on the same object; without one the parenter never receives a pickup.
void ResourceSpawnerParenter::OnCreated() {
    spawner = Object().GetComponent<BaseResourceSpawner>();
    if (spawner) spawner->onProduce.Subscribe(this, &ResourceSpawnerParenter::SetSpawnLocation);
}

void ResourceSpawnerParenter::SetSpawnLocation(Ref<Pickup> collectible) {
    if (!collectible) return;
    // Keeping the world pose means the pickup is not moved to the point; it only follows the
    // point's movements from here on.
    collectible->Object().SetParent(point, Keep::World);
    collectibleTransform = &collectible->Object();
    if (makeNonCollectibleOnParent) collectible->SetCollectible(false);
    switch (deparentTiming) {
        case DeparentTiming::DEPARENT_AT_FIXED_TIME:
            // The pickup is captured, so several can wait at once, each with its own timer. The
            // calls lapse if the parenter goes first.
            CInvoker::InvokeDelayed(WhileAlive(this, [this, collectible] { Deparent(collectible); }), deparentTime);
            break;
        case DeparentTiming::DEPARENT_AT_ANIMATION_FINISHED:
            // Without an animation nothing will trigger the detaching, and the pickup stays on the
            // point.
            if (deparentAnimation) {
                deparentAnimation->onAnimationEventFinished.Subscribe(this,
                                                                      [this, collectible] { Deparent(collectible); });
            }
            break;
        case DeparentTiming::DO_NOT_DEPARENT: break;
    }
}

void ResourceSpawnerParenter::Deparent(Ref<Pickup> collectible) {
    // The pickup may have gone while the timer or the animation was running.
    if (!collectible) return;
    collectible->Object().SetParent({}, Keep::World);
    // Raised before collecting is allowed, so a listener such as the stacker can move the pickup
    // while it still rests.
    deparentFinishedEvent.Raise(spawner, collectible);
    if (makeCollectibleOnDeparent) collectible->SetCollectible(true);
}

void ResourceSpawnerDeparentStacker::Describe(TypeBuilder<ResourceSpawnerDeparentStacker>& type) {
    type.Base<Component>();
    type.Field("stackDirection", &ResourceSpawnerDeparentStacker::stackDirection);
    type.Field("makeCollectibleOnStack", &ResourceSpawnerDeparentStacker::makeCollectibleOnStack);
    // Registered by name so that a scene can bind it to an event.
    type.Action("Stack", &ResourceSpawnerDeparentStacker::Stack);
}

void ResourceSpawnerDeparentStacker::Stack(Ref<BaseResourceSpawner> spawner, Ref<Pickup> collectible) {
    if (!spawner || !collectible) return;
    // The pickup already holds a slot and counts itself, hence the minus one: the first moves 0
    // steps, the third 2, which is 2 units up with the default direction. The pile is even only if
    // pickups are let go at the same place.
    const auto steps = static_cast<float>(spawner->NumItems() - 1);
    collectible->Object().SetPosition(collectible->Object().Position() + stackDirection * steps);
    if (makeCollectibleOnStack) collectible->SetCollectible(true);
}

}  // namespace sw::KVT
