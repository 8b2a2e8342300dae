/*
 * Simulates an emitter's particles, one step in each late frame. OnLateFrame moves and ages the
 * living ones, runs the emission timeline, which adds new ones through Emit, raises an event for
 * each that ended, and then looks whether this emitter and those below it are done, so that the
 * stop action can run. The flag awaitsStop gates all of this: Play and Emit set it, while
 * disabling or the stop action clears it. Particles live in world space or in the object's own,
 * and VisitParticles turns both into world-space looks for drawing.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/error.h"
#include "base/random.h"
#include "engine/particles/particle_graphic.h"
#include "engine/ui/ui_rect.h"

namespace sw {
namespace {

// Floor for lifetime and duration: the one is a divisor, and a looping cycle of no length would
// keep RunEmission going for ever.
constexpr float shortestSeconds = 0.01f;

RandomGenerator& Chance() {
    static RandomGenerator generator(0);
    return generator;
}

float Draw(Vec2 range) {
    return Chance().Range(range.x, range.y);
}

/// Evenly among those within `spread` degrees of up.
Vec3 DrawDirection(float spread, bool isFlat) {
    const float limit = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    if (isFlat) {
        const float turn = Draw({-limit, limit});
        return {std::sin(turn), std::cos(turn), 0};
    }
    // The height, not the angle, is drawn evenly, which gives equal areas of the sphere equal
    // chances. A spread of 90 gives heights from 0 to 1, the upper half.
    const float height = Draw({std::cos(limit), 1});
    const float width = std::sqrt(std::max(1 - height * height, 0.0f));
    const float turn = Draw({0, 2 * pi});
    return {width * std::cos(turn), height, width * std::sin(turn)};
}

/// Between keys that are evenly spaced over the life.
template <class T>
T Sample(const std::vector<T>& keys, float age, T neutral) {
    if (keys.empty()) return neutral;
    // With three keys, an age of 0.75 gives 1.5, halfway from key 1 to key 2. At age 1 the index
    // is the last key, and min keeps its neighbour inside.
    const float at = age * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<std::size_t>(at);
    return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], at - static_cast<float>(index));
}

/// The share of the way to the attractor that is behind a particle of this age.
float Pull(float age, float from) {
    // Squared for a gentle start: with from at 0.5, an age of 0.75 gives a share of 0.5 and a pull
    // of 0.25.
    const float share = age >= 1 ? 1 : InverseLerp(std::min(from, 1.0f), 1, age);
    return share * share;
}

void VisitEmitters(const SceneObject& object, FunctionRef<void(ParticleEmitter&)> visit) {
    for (const Ref<Component>& component : object.Components()) {
        if (const auto emitter = component.As<ParticleEmitter>()) visit(*emitter);
    }
    for (const Ref<SceneObject>& child : object.Children()) VisitEmitters(*child, visit);
}

}  // namespace

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
    type.Field("count", &ParticleBurst::count);
    type.Field("time", &ParticleBurst::time);
}

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& type) {
    type.Base<Component>();
    type.Field("duration", &ParticleEmitter::duration);
    type.Field("looping", &ParticleEmitter::looping);
    type.Field("playOnActivate", &ParticleEmitter::playOnActivate);
    type.Field("rate", &ParticleEmitter::rate);
    type.Field("bursts", &ParticleEmitter::bursts);
    type.Field("maxParticles", &ParticleEmitter::maxParticles);
    type.Field("stopAction", &ParticleEmitter::stopAction);
    type.Field("space", &ParticleEmitter::space);
    type.Field("shape", &ParticleEmitter::shape);
    type.Field("radius", &ParticleEmitter::radius);
    type.Field("box", &ParticleEmitter::box);
    type.Field("spread", &ParticleEmitter::spread);
    type.Field("lifetime", &ParticleEmitter::lifetime);
    type.Field("speed", &ParticleEmitter::speed);
    type.Field("size", &ParticleEmitter::size);
    type.Field("angle", &ParticleEmitter::angle);
    type.Field("spin", &ParticleEmitter::spin);
    type.Field("colors", &ParticleEmitter::colors);
    type.Field("gravity", &ParticleEmitter::gravity);
    type.Field("drag", &ParticleEmitter::drag);
    type.Field("sizeOverLife", &ParticleEmitter::sizeOverLife);
    type.Field("colorOverLife", &ParticleEmitter::colorOverLife);
    type.Field("attractor", &ParticleEmitter::attractor);
    type.Field("attractFrom", &ParticleEmitter::attractFrom);
    type.Field("sprite", &ParticleEmitter::sprite);
    type.Field("additive", &ParticleEmitter::additive);
    type.Field("stretch", &ParticleEmitter::stretch);
    type.Field("sortingOrder", &ParticleEmitter::sortingOrder);
    type.Field("onParticleFinished", &ParticleEmitter::onParticleFinished);
    type.Action("Play", +[](ParticleEmitter& self) { self.Play(); });
    type.Action("Stop", +[](ParticleEmitter& self) { self.Stop(); });
    type.Action("Clear", +[](ParticleEmitter& self) { self.Clear(); });
    type.Action("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::OnCreated() {
    if (!GetComponent<UiRect>()) return;
    graphic = GetComponent<ParticleGraphic>();
    if (!graphic) graphic = Object().AddComponent<ParticleGraphic>();
}

void ParticleEmitter::OnEnabled() {
    if (playOnActivate) Play();
}

void ParticleEmitter::OnDisabled() {
    // Dropped without onParticleFinished, and with awaitsStop off the stop action does not run
    // either.
    particles.clear();
    isEmitting = awaitsStop = false;
}

void ParticleEmitter::ForEach(Children children, FunctionRef<void(ParticleEmitter&)> action) {
    children == Children::Include ? VisitEmitters(Object(), action) : action(*this);
}

void ParticleEmitter::Play(Children children) {
    ForEach(children, [](ParticleEmitter& emitter) {
        // On activation a child is played before its own `OnEnabled`.
        if (!emitter.IsEnabled() || !emitter.Object().IsActiveInHierarchy()) return;
        // Restarts the timeline but leaves living particles alone, so a second Play adds to them.
        emitter.time = 0;
        emitter.isEmitting = emitter.awaitsStop = true;
    });
}

void ParticleEmitter::Stop(Children children) {
    // awaitsStop stays as it is, so living particles run out their life and the stop action can
    // follow.
    ForEach(children, [](ParticleEmitter& emitter) { emitter.isEmitting = false; });
}

void ParticleEmitter::Clear(Children children) {
    ForEach(children, [](ParticleEmitter& emitter) { emitter.particles.clear(); });
}

void ParticleEmitter::SetBurst(std::size_t index, ParticleBurst burst) {
    // Gaps are filled with default bursts: index 3 in a list of one makes it four long.
    if (bursts.size() <= index) bursts.resize(index + 1);
    bursts[index] = burst;
}

void ParticleEmitter::ScaleEmission(int times) {
    emissionScale = std::max(times, 1);
}

void ParticleEmitter::Emit(int count) {
    if (!IsEnabled() || !Object().IsActiveInHierarchy()) return;
    // Widened so that the product cannot overflow an int. At scale 3, with maxParticles 20 and 50
    // alive, Emit(10) wants 30 but stops after 10.
    const long long wanted = static_cast<long long>(count) * emissionScale;
    const long long most = static_cast<long long>(maxParticles) * emissionScale;
    for (long long i = 0; i < wanted && ParticleCount() < most; ++i) {
        particles.push_back(NewParticle());
        // Lets particles from a bare Emit, without Play, be moved by OnLateFrame and end in the
        // stop action.
        awaitsStop = true;
    }
}

ParticleEmitter::Particle ParticleEmitter::NewParticle() const {
    const bool isBox = shape == ParticleShape::Box;
    const Vec3 direction = DrawDirection(spread, shape == ParticleShape::Circle || (isBox && box.z == 0));
    constexpr Vec2 across{-0.5f, 0.5f};
    Particle particle{
        .position = isBox ? box * Vec3{Draw(across), Draw(across), Draw(across)} : direction * Draw(radius),
        .velocity = direction * Draw(speed),
        .scale = 1,
        .size = Draw(size),
        .degrees = Draw(angle),
        .spin = Draw(spin),
        .color = colors.empty() ? Color() : colors[Chance().Range(0, static_cast<int>(colors.size()))],
        .lifetime = std::max(shortestSeconds, Draw(lifetime)),
    };
    // Placed in the world at birth, so later moves of the object leave the particle alone. The 0
    // in the Vec4 keeps the object's position out of the velocity.
    if (space == ParticleSpace::World) {
        particle.position = Object().ToWorld(particle.position);
        particle.velocity = Object().WorldMatrix() * Vec4(particle.velocity, 0);
        particle.scale = WorldScale();
    }
    // VisitParticles can see the particle before its first move, and its streak needs a motion by
    // then.
    particle.motion = particle.velocity;
    return particle;
}

void ParticleEmitter::OnLateFrame() {
    if (!awaitsStop) return;
    const float seconds = Clock::DeltaTime();
    // Moving comes before emission, so newborns start the frame at age 0. A step of 0 is skipped
    // because MoveParticles divides by it.
    const int finished = seconds > 0 && !particles.empty() ? MoveParticles(seconds) : 0;
    RunEmission(seconds);
    // Raised after the loops over the particles, since a handler may emit or clear.
    for (int i = 0; i < finished; ++i) Guarded([this] { onParticleFinished.Raise(); });

    // A handler may have switched the emitter off.
    if (!awaitsStop || IsPlaying()) return;
    bool isAnyPlaying = false;
    ForEach(Children::Include, [&](ParticleEmitter& emitter) { isAnyPlaying |= emitter.IsPlaying(); });
    if (!isAnyPlaying) RunStopAction();
}

int ParticleEmitter::MoveParticles(float seconds) {
    const bool isLocal = space == ParticleSpace::Local;
    // Gravity follows the world's up axis, so for local particles that axis is turned into the
    // object's frame.
    const Vec3 up = isLocal ? glm::inverse(Object().Rotation()) * Axis::up : Axis::up;
    const Vec3 fall = up * (-gravity * seconds);
    // The exponential makes drag independent of the frame rate: two half steps keep the same share
    // of speed as one whole step.
    const float keptSpeed = std::exp(-drag * seconds);
    Vec3 target = attractor ? attractor->Position() : Vec3();
    if (attractor && isLocal) target = Object().ToLocal(target);

    for (Particle& particle : particles) {
        const Vec3 start = particle.position;
        const float pulled = Pull(particle.age, attractFrom);
        particle.age += seconds / particle.lifetime;
        particle.degrees += particle.spin * seconds;
        particle.velocity = (particle.velocity + fall * particle.scale) * keptSpeed;
        particle.position += particle.velocity * seconds;
        // Covers the part of the remaining way that this step adds. From a pull of 0.25 to 0.5
        // that is a third, and a third of the 0.75 left is 0.25.
        if (attractor) {
            particle.position =
                Lerp(particle.position, target, InverseLerp(pulled, 1, Pull(particle.age, attractFrom)));
        }
        particle.motion = (particle.position - start) / seconds;
    }
    return static_cast<int>(std::erase_if(particles, [](const Particle& particle) { return particle.age >= 1; }));
}

void ParticleEmitter::RunEmission(float seconds) {
    const float length = std::max(shortestSeconds, duration);
    while (isEmitting && seconds > 0) {
        // A frame may span the end of a cycle: with length 1, time 0.9 and 0.3 seconds, the first
        // pass covers 0.9 to 1 and, if looping, the next 0 to 0.2.
        const bool reachesEnd = time + seconds >= length;
        const float end = reachesEnd ? length : time + seconds;
        for (const ParticleBurst& burst : bursts) {
            // A burst right at the end of a step waits for the next one, which begins there, so it
            // fires once. At the end of a cycle time returns to 0, so it must fire now.
            if (burst.time >= time && (burst.time < end || (reachesEnd && burst.time == end))) Emit(burst.count);
        }
        // The fraction is carried over: at rate 10, steps of 0.05 seconds owe half a particle
        // each, so one appears every second step. The cap keeps a long frame from piling up a
        // debt.
        owedParticles = std::min(owedParticles + std::max(0.0f, rate) * (end - time), static_cast<float>(maxParticles));
        const int due = static_cast<int>(owedParticles);
        owedParticles -= static_cast<float>(due);
        Emit(due);

        seconds = reachesEnd ? seconds - (end - time) : 0;
        time = reachesEnd ? 0 : end;
        isEmitting = looping || !reachesEnd;
    }
}

void ParticleEmitter::RunStopAction() {
    // Cleared first, so a listener that calls Play can arm it again.
    awaitsStop = false;
    switch (stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: Object().SetActive(false); break;
        case ParticleStopAction::Destroy: Object().Destroy(); break;
        case ParticleStopAction::Callback:
            for (const auto& listener : Object().GetComponents<IParticleListener>()) {
                if (listener) listener->OnParticlesStopped();
            }
    }
}

void ParticleEmitter::VisitParticles(FunctionRef<void(const Look&)> visit) const {
    const bool isLocal = space == ParticleSpace::Local;
    const Mat4 toWorld = isLocal ? Object().WorldMatrix() : Mat4();
    // World particles took the scale at birth and local ones hold 1, so it counts once either way.
    const float scale = isLocal ? WorldScale() : 1;
    for (const Particle& particle : particles) {
        visit({.position = toWorld * Vec4(particle.position, 1),
               .streak = toWorld * Vec4(particle.motion * stretch, 0),
               .size = particle.size * particle.scale * scale * Sample(sizeOverLife, particle.age, 1.0f),
               .degrees = particle.degrees,
               .color = particle.color * Sample(colorOverLife, particle.age, Color())});
    }
}

}  // namespace sw
