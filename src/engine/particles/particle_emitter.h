#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/enum.h"
#include "base/event.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace sw {

class ParticleGraphic;

enum class ParticleStopAction { None, Disable, Destroy, Callback };
SW_DESCRIBE_ENUM(ParticleStopAction, None, Disable, Destroy, Callback)

/// Whether particles move with the emitter, or stay where they were born.
enum class ParticleSpace { Local, World };
SW_DESCRIBE_ENUM(ParticleSpace, Local, World)

enum class ParticleShape { Sphere, Circle, Box };
SW_DESCRIBE_ENUM(ParticleShape, Sphere, Circle, Box)

struct ParticleBurst {
    static void Describe(TypeBuilder<ParticleBurst>& type);

    int count = 0;
    /// Seconds after the start of each run through `duration`.
    float time = 0;
};

/// For components on the object of an emitter whose stop action is `Callback`.
class IParticleListener {
public:
    virtual ~IParticleListener() = default;
    virtual void OnParticlesStopped() = 0;
};

/// A particle effect, in the world or, on an object with a `UiRect`, on the canvas. It runs on game time, and its
/// chance is apart from the game's. Lengths are in its object's units. A `Vec2` is a range, from which each particle
/// draws a value. docs/effects.md describes the fields.
class ParticleEmitter : public Component, public Drawable {
public:
    enum class Children { Include, Skip };

    /// A particle as it is to be drawn, in world units.
    struct Look {
        Vec3 position;
        /// The length that is added to it, and in which direction; zero without `stretch`.
        Vec3 streak;
        float size;
        float degrees;
        Color color;
    };

    static void Describe(TypeBuilder<ParticleEmitter>& type);

    /// Starts from time 0, also when it is playing; particles in flight stay. The first are born late in the frame,
    /// so the emitter may still be moved. Like `Emit`, it does nothing on an inactive object.
    void Play(Children children = Children::Include);
    /// Emits no more. The stop action follows when the last particle, its children's too, is gone.
    void Stop(Children children = Children::Include);
    /// Removes the particles in flight, without `onParticleFinished`.
    void Clear(Children children = Children::Include);
    /// At once, playing or not.
    void Emit(int count);
    /// From now on every emitter gives `times` the particles that it is asked for, by rate, burst or `Emit`, and holds
    /// up to `times` its `maxParticles`: for measuring how the drawing grows with the particles. At least 1; 1 at
    /// start.
    static void ScaleEmission(int times);
    /// Adds empty bursts if the list is shorter.
    void SetBurst(std::size_t index, ParticleBurst burst);

    /// Whether it emits or has particles in flight.
    bool IsPlaying() const { return isEmitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Oldest first.
    void VisitParticles(FunctionRef<void(const Look&)> visit) const;

    void Submit(RenderQueue& queue) override;
    void PaintInWorld(Painter& painter, const Viewpoint& viewpoint) override;
    /// In its object's x and y, for the canvas.
    void PaintFlat(Painter& painter, Color tint) const;

    float duration = 1;
    bool looping = false;
    /// With its children.
    bool playOnActivate = true;
    /// Particles a second.
    float rate = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    ParticleSpace space = ParticleSpace::Local;

    ParticleShape shape = ParticleShape::Sphere;
    Vec2 radius;
    Vec3 box{1};
    float spread = 180;

    Vec2 lifetime{1};
    Vec2 speed{1};
    Vec2 size{1};
    Vec2 angle;
    Vec2 spin;
    std::vector<Color> colors;

    float gravity = 0;
    float drag = 0;
    std::vector<float> sizeOverLife;
    std::vector<Color> colorOverLife;
    Ref<SceneObject> attractor;
    float attractFrom = 0.35f;

    std::shared_ptr<Sprite> sprite;
    bool additive = false;
    float stretch = 0;
    int sortingOrder = 0;

    /// For each particle whose life ends, which with an attractor is when it arrives.
    Event<> onParticleFinished;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline int emissionScale = 1;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        /// The velocity with the attractor's pull.
        Vec3 motion;
        /// From the emitter's units to those of `space`.
        float scale;
        float size;
        float degrees;
        float spin;
        Color color;
        float lifetime;
        /// From 0 to 1.
        float age = 0;
    };

    void OnLateFrame() override;
    void ForEach(Children children, FunctionRef<void(ParticleEmitter&)> action);
    float WorldScale() const { return glm::length(Vec3(Object().WorldMatrix()[1])); }
    Particle NewParticle() const;
    /// Returns how many came to their end.
    int MoveParticles(float seconds);
    void RunEmission(float seconds);
    void RunStopAction();

    std::vector<Particle> particles;
    Ref<ParticleGraphic> graphic;
    float time = 0;
    float owedParticles = 0;
    bool isEmitting = false;
    bool awaitsStop = false;
};

}  // namespace sw
