/*
 * Creates a shared flight with one model per displayed item and schedules staggered launches. Each
 * launch starts a timed animation that moves its model along an arc and then lands it, with
 * callbacks reported on the way. Models are shared between the flight and the render batches: the
 * flight writes their matrices and flags, and the late frame step draws and discards them
 * accordingly.
 */
#include "game_framework/model/economy/transfer_animation.h"

#include "base/random.h"
#include "base/rounding.h"
#include "engine/render/mesh.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {
namespace {

// How many models set off within one flight time: a full flight is a little denser.
constexpr float startsPerFlightTime = 30;
constexpr float startsPerFlightTimeWhenFull = 40;
constexpr float hapticInterval = 0.1f;

/// An end of a flight, which stays where it was last seen once its object is gone.
class Anchor {
public:
    // Reading the position at once gives the anchor a place to fall back on if the object is
    // destroyed before the next call.
    explicit Anchor(Ref<SceneObject> itsObject) : object(itsObject) { Position(); }

    Vec3 Position() {
        if (object) position = object->Position();
        return position;
    }

private:
    Ref<SceneObject> object;
    Vec3 position;
};

}  // namespace

struct TransferAnimation::Flight {
    static void Launch(const std::shared_ptr<Flight>& flight, std::size_t index);
    void Move(RenderData& model, Vec3 start, Quat startRotation, float t);
    void Land(std::size_t index);
    void ReportItem(PerItemCallbackTiming moment) const;

    Anchor from;
    Anchor to;
    bool playHaptics;
    Callback callback;
    Callback perItemCallback;
    PerItemCallbackTiming timing;
    bool render;
    std::vector<std::shared_ptr<RenderData>> models;
};

// Takes the shared pointer so that the animation's lambdas can copy it, which keeps the flight
// alive until its last model has landed.
void TransferAnimation::Flight::Launch(const std::shared_ptr<Flight>& flight, std::size_t index) {
    RenderData& model = *flight->models[index];
    // The start is fixed at launch, while `Move` reads the target anew at each step and so follows
    // a moving receiver.
    const Vec3 start = flight->from.Position();
    // Until launch the world matrix holds just the random heading and a position at scale 1, so
    // the heading can be read back from it.
    const Quat startRotation = glm::quat_cast(model.worldMatrix);
    model.draw = true;
    flight->ReportItem(PerItemCallbackTiming::ON_BEGIN);
    SimpleAnimation::Animate(
        AnimationTime(), 0, TimeStep::SMOOTH,
        [=](float t) { flight->Move(*flight->models[index], start, startRotation, t); }, [=] { flight->Land(index); });
}

void TransferAnimation::Flight::Move(RenderData& model, Vec3 start, Quat startRotation, float t) {
    if (!render) return;
    // The sine is 0 at both ends and 1 at t = 0.5, so the model peaks `AnimationHeight()` above
    // the straight line halfway through.
    const Vec3 position = Lerp(start, to.Position(), t) + Axis::up * FastSin(pi * t) * AnimationHeight();
    const Quat endRotation = startRotation * AngleAxis(AnimationRotation(), Axis::up);
    model.worldMatrix = ComposeMatrix(position, Slerp(startRotation, endRotation, t), Vec3(1));
}

void TransferAnimation::Flight::Land(std::size_t index) {
    if (render) {
        if (playHaptics) HapticUtil::LimitedHaptic(hapticInterval, HapticKind::Selection);
        models[index]->draw = false;
        // Only marks the model; `OnLateFrame` takes it out of its batch.
        models[index]->finished = true;
        // Every second model makes the effect, starting with the first.
        if (index % 2 == 0) BaseFXManager::MakeCollectEndEffect(to.Position());
    }
    ReportItem(PerItemCallbackTiming::ON_FINISH);
    // The last index sets off last, so its landing stands for the end of the whole flight. Its own
    // item report comes first.
    if (index + 1 == models.size() && callback) callback();
}

void TransferAnimation::Flight::ReportItem(PerItemCallbackTiming moment) const {
    if (timing == moment && perItemCallback) Guarded(perItemCallback);
}

void TransferAnimation::CreateAnimation(std::shared_ptr<Mesh> mesh, Materials materials,
                                        const PositionRotationScale& localPosition, double amount,
                                        Ref<SceneObject> fromPos, Ref<SceneObject> toPos, bool playHaptics,
                                        Callback callback, Callback perItemCallback,
                                        PerItemCallbackTiming perItemCallbackTiming, bool render) {
    TransferAnimation& service = *Instance();
    // With a limit of 32, an amount of 2.5 gives 3 models and 100 gives 32. Those 32 set off 1/40
    // of a flight time apart, the last one 31/40 after the first.
    const int count = std::min(CeilToInt(amount), MAX_DISPLAY_ITEMS);
    const float stagger =
        AnimationTime() / (count == MAX_DISPLAY_ITEMS ? startsPerFlightTimeWhenFull : startsPerFlightTime);
    const Mat4 localMatrix = ComposeMatrix(localPosition.position, localPosition.rotation, localPosition.scale);
    const auto flight = std::make_shared<Flight>(Anchor(fromPos), Anchor(toPos), playHaptics, std::move(callback),
                                                 std::move(perItemCallback), perItemCallbackTiming, render);
    for (int i = 0; i < count; ++i) {
        const Quat heading = AngleAxis(static_cast<float>(Random::Range(0, 360)), Axis::up);
        const auto model = std::make_shared<RenderData>(
            RenderData{.materials = materials,
                       .localMatrix = localMatrix,
                       .worldMatrix = ComposeMatrix(flight->from.Position(), heading, Vec3(1))});
        // Without a mesh or rendering the model joins no batch, but the flight still needs it
        // below: `Launch` and `Land` index into `models` and count by it.
        if (render && mesh) service.renderBatches[mesh].push_back(model);
        flight->models.push_back(model);
        CInvoker::InvokeDelayed([flight, i] { Flight::Launch(flight, i); }, static_cast<float>(i) * stagger);
    }
}

Vec3 TransferAnimation::FindMeshScale(const Mesh& mesh, float maxWorldSize) {
    const Vec3 size = mesh.LocalBounds().Size();
    const float longest = std::max({size.x, size.y, size.z});
    // A mesh of 2 by 1 by 4 with a `maxWorldSize` of 1 gets a scale of 0.25.
    return Vec3(longest > 0 ? maxWorldSize / longest : 1);
}

float TransferAnimation::FastSin(float x) {
    // One wrap brings the input into -pi to pi, the range in which the parabola below holds.
    if (x < -pi) {
        x += 2 * pi;
    } else if (x > pi) {
        x -= 2 * pi;
    }
    const float parabola = 1.2732395f * x - 0.40528473f * x * std::abs(x);
    // Bends the parabola towards the sine: at pi/6 it gives about 0.556, which this step corrects
    // to about 0.5.
    return parabola + 0.225f * (parabola * std::abs(parabola) - parabola);
}

float TransferAnimation::AnimationTime() {
    return GameSettings::Instance()->transferAnimationTime;
}

float TransferAnimation::AnimationHeight() {
    return GameSettings::Instance()->transferAnimationHeight;
}

float TransferAnimation::AnimationRotation() {
    return GameSettings::Instance()->transferAnimationRotation;
}

void TransferAnimation::OnCreated() {
    // Copied once at creation, unlike the time, height and rotation, which are read at each use.
    MAX_DISPLAY_ITEMS = GameSettings::Instance()->maxItemsPerTransferAnimation;
}

void TransferAnimation::OnLateFrame() {
    for (auto& [mesh, models] : renderBatches) {
        // An emptied batch stays in the map, and `front()` below needs at least one model.
        if (models.empty()) continue;
        matrices.clear();
        for (const auto& model : models) {
            // Models still waiting to launch are in the batch but skipped. The local matrix
            // applies first, placing the mesh relative to the flying point.
            if (model->draw) matrices.push_back(model->worldMatrix * model->localMatrix);
        }
        VisualiserData::Render(mesh, models.front()->materials, matrices);
        std::erase_if(models, [](const auto& model) { return model->finished; });
    }
}

}  // namespace sw::KVT
