/*
 * Builds a synthetic world, runs it frame by frame on a manual clock and reports the mean time and
 * median allocations of a frame, then the cost of physics alone. `BuildWorld` lays out the ground,
 * the wood resource, pickups, spawners and walkers; `StartPatrols` then gives the walkers jobs
 * that renew themselves. The order matters: the engine starts and the types are registered before
 * the world is built, and one frame runs before the patrols begin. The clock source and the engine
 * are global, so nothing else can use them during the run.
 */
#include "bench/world_runs.h"

#include <chrono>
#include <memory>
#include <vector>

#include "app/wiring.h"
#include "base/clock.h"
#include "base/temp_folder.h"
#include "base/type_registry.h"
#include "engine/engine.h"
#include "engine/log/engine_log.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/lifecycle.h"
#include "game/characters.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/entities/character_jobs.h"
#include "game_framework/model/resources/resource.h"
#include "game_framework/model/resources/resource_spawner.h"

// The world of the game framework at scale: walkers that run jobs, pickups and spawners on one ground, stepped without
// drawing, against the same bodies and triggers stepped by the physics alone.
namespace sw::bench {
namespace {

constexpr int walkers = 100;
constexpr int pickups = 1000;
constexpr int spawners = 20;
constexpr int settleFrames = 120;
constexpr int measuredFrames = 600;
constexpr float side = 60;
constexpr double microsecondsPerSecond = 1e6;

/// A point of the ground, spread over it by `index` of `count`.
Vec3 Spot(int index, int count, float height = 0) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float step = side / static_cast<float>(perRow);
    return {(static_cast<float>(index % perRow) + 0.5f) * step - side / 2, height,
            (static_cast<float>(index / perRow) + 0.5f) * step - side / 2};
}

Ref<SceneObject> Make(const std::string& name, Vec3 at) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->SetPosition(at);
    return object;
}

/// Walks back and forth between two points for as long as the run lasts.
void Patrol(KVT::BaseAICharacter& walker, Vec3 from, Vec3 to) {
    const Ref<KVT::BaseAICharacter> self(&walker);
    // The callback assigns the next job with the ends swapped, so the chain goes on without any
    // outside step. It captures a `Ref` and tests it first, because it runs later than this call.
    walker.AssignJob(std::make_shared<KVT::MoveToPointJob>(to, 0.5f,
                                                           [self, from, to] {
                                                               if (self) Patrol(*self, to, from);
                                                           }),
                     1, "patrol");
}

void BuildWorld() {
    const int ground = 13;
    const Ref<SceneObject> floor = Make("Ground", {0, -0.5f, 0});
    floor->layer = ground;
    // The box reaches 2 past the grid on each side. It is 1 thick and centred at -0.5, so its top
    // is at height 0, where `Spot` puts things by default.
    floor->AddComponent<BoxCollider>([](BoxCollider& box) { box.size = {side + 4, 1, side + 4}; });

    const Ref<SceneObject> log = Make("LogModel", {0, -100, 0});
    log->SetActive(false);
    const Ref<SceneObject> registries = Make("Registries", {});
    registries->AddComponent<KVT::ResourceDatabase>([&](KVT::ResourceDatabase& database) {
        auto wood = std::make_shared<KVT::Resource>();
        // Pickups and spawners below refer to the resource by this name, so the three strings must
        // stay the same.
        wood->type = "wood";
        wood->worldModels = {log};
        wood->backpackModel = log;
        database.list.push_back(wood);
    });

    const Ref<SceneObject> pickupTemplate = Make("WoodPickup", {0, -100, 0});
    // A template only: inactive and far below the ground, so that it is not one of the counted
    // pickups.
    pickupTemplate->SetActive(false);
    const Ref<KVT::EnterInteraction> point = pickupTemplate->AddComponent<KVT::EnterInteraction>();
    pickupTemplate->AddComponent<SphereCollider>([](SphereCollider& sphere) {
        sphere.isTrigger = true;
        sphere.radius = 0.4f;
    });
    pickupTemplate->AddComponent<RigidBody>([](RigidBody& body) { body.isKinematic = true; });
    const Ref<KVT::PickupResource> pickup = pickupTemplate->AddComponent<KVT::PickupResource>(
        [&](KVT::PickupResource& made) { made.interactionPoint = point; });
    // The template is set here before the first `SpawnResourcePickup`, which is a static call and
    // is handed no template.
    Make("Pickups", {})->AddComponent<KVT::PickupManager>([&](KVT::PickupManager& manager) {
        manager.templatePickupResource = pickup;
    });

    for (int i = 0; i < pickups; ++i) {
        KVT::PickupManager::SpawnResourcePickup(Make("Log", {}), Spot(i, pickups, 0.3f), KVT::ResourceReference("wood"),
                                                1);
    }
    for (int i = 0; i < spawners; ++i) {
        Make("Tree", Spot(i, spawners))->AddComponent<KVT::ResourceSpawner>([](KVT::ResourceSpawner& tree) {
            tree.resource = KVT::ResourceReference("wood");
            tree.spawnInfo.spawnCircle.radius = 2;
            // The same layer as `ground` above; change both together.
            tree.spawnInfo.spawnCircle.layer = 13;
            tree.timeToProductionAfterHarvest = 0;
            tree.timeToMaxProduction = 2;
        });
    }
    for (int i = 0; i < walkers; ++i) {
        const Vec3 home = Spot(i, walkers);
        const Ref<SceneObject> body = Make("Walker", home);
        body->AddComponent<NavigationAgent>([](NavigationAgent& agent) { agent.speed = 3; });
        body->AddComponent<CapsuleCollider>([](CapsuleCollider& capsule) {
            // Half the height, so that the capsule spans 0 to 1.8 and the walker's position is at
            // its feet.
            capsule.center = {0, 0.9f, 0};
            capsule.radius = 0.35f;
            capsule.height = 1.8f;
            capsule.isTrigger = true;
        });
        body->AddComponent<Game::AICharacter>([](Game::AICharacter& walker) { walker.type = "walker"; });
    }
}

void StartPatrols() {
    int index = 0;
    for (const Ref<Game::AICharacter>& walker : Scenes::FindComponents<Game::AICharacter>()) {
        // Numbered in the order found, which nothing here ties to the order of building; a walker
        // may thus begin by crossing to another's stretch.
        const Vec3 home = Spot(index++, walkers);
        // Each walker goes 15 towards the middle and back, which keeps it on the ground: from x =
        // -27 to -12, from x = 3 to -12.
        Patrol(*walker, home, home + Vec3(side / 4, 0, 0) * (home.x < 0 ? 1.0f : -1.0f));
    }
}

template <class Step>
double MeanMicroseconds(int count, Step step) {
    // The clock is read only around the whole loop, so that reading it does not weigh on each
    // step. `count` must be above 0. As an example, 600 steps in 1.2 s give 2000.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / count * microsecondsPerSecond;
}

}  // namespace

void MeasureWorld(Results& results) {
    // Declared first, so that the folder outlives everything else in this function.
    const TempFolder data;
    EngineLog::SetEchoInfo(false);
    // Frames of 1/60 s of game time, however long each takes, so that each holds its share of physics steps.
    const auto time = std::make_shared<ManualTime>();
    Clock::SetSource(time);
    const auto frame = [&time] {
        time->Advance(1.0 / 60);
        Engine::RunFrame();
    };
    Engine::Start(data.path);
    RegisterAllTypes(TypeRegistry::Global());
    BuildWorld();
    frame();
    StartPatrols();
    // Two seconds of game time pass unmeasured, so that the start of the patrols stays out of the
    // figures.
    for (int settled = 0; settled < settleFrames; ++settled) frame();

    std::vector<double> allocations;
    // Room for every sample up front, since `push_back` runs inside the timed loop and growing the
    // vector would count towards the mean.
    allocations.reserve(measuredFrames);
    const double frameMicroseconds = MeanMicroseconds(measuredFrames, [&] {
        // Covers this thread alone. The sample is stored after the second reading, so the
        // bookkeeping is not in it.
        const long long before = AllocationCount();
        frame();
        allocations.push_back(static_cast<double>(AllocationCount() - before));
    });
    results.Add("world_frame_us", frameMicroseconds);
    results.Add("world_frame_allocations", Median(allocations));
    // A frame of 1/60 s holds 0.83 physics steps of 1/50 s.
    const double stepShare = (1.0 / 60) / Engine::physicsStepSeconds;
    // Steps the world as the measured frames left it, with no frame in between, so jobs and
    // spawners do not run. The mean of a whole step is scaled to a frame's share: 600 microseconds
    // a step are reported as 500.
    results.Add("world_physics_us",
                MeanMicroseconds(measuredFrames, [] { Physics::Step(Engine::physicsStepSeconds); }) * stepShare);
    // Only after the physics runs, which still need the world.
    Engine::Shutdown();
}

}  // namespace sw::bench
