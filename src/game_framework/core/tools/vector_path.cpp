/*
 * Measures a chain of waypoints and moves objects to it and along it at a given speed. An
 * animation's progress from 0 to 1 becomes a distance, and the distance a place on one of the
 * segments. The length is cached, whereas the waypoints' positions are read anew in each step.
 */
#include "game_framework/core/tools/vector_path.h"

#include "base/format.h"
#include "game_framework/core/timing/simple_animation.h"

namespace sw::KVT {

void SimpleVectorPath::Describe(TypeBuilder<SimpleVectorPath>& type) {
    type.Base<Component>();
    type.Field("points", &SimpleVectorPath::points);
}

float SimpleVectorPath::TotalLength() const {
    RequireWaypoints();
    if (!totalLength) {
        float sum = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            sum += glm::distance(points[i - 1]->Position(), points[i]->Position());
        totalLength = sum;
    }
    return *totalLength;
}

SimpleVectorPath::Place SimpleVectorPath::GetPositionAndDirection(float distance) const {
    // For waypoints at x = 0, 3 and 7, a distance of 5 uses up the first segment's 3 and lands 2
    // into the second, at x = 5.
    float remaining = std::clamp(distance, 0.0f, TotalLength());
    Vec3 direction;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 start = points[i - 1]->Position();
        const Vec3 segment = points[i]->Position() - start;
        direction = Normalized(segment);
        if (remaining <= glm::length(segment)) return {start + direction * remaining, direction};
        remaining -= glm::length(segment);
    }
    // Rounding, or waypoints that moved closer after the measurement, can leave a remainder past
    // the last segment.
    return {points.back()->Position(), direction};
}

void SimpleVectorPath::AnimateObjectToPath(Ref<SceneObject> obj, float speed, Callback callback, float delay) {
    RequireWaypoints();
    const Ref<SceneObject> first = points.front();
    const Vec3 start = obj->Position();
    const Vec3 way = first->Position() - start;
    // An object already at the first waypoint has no direction to look in and keeps its rotation.
    if (Normalized(way) != Vec3()) obj->SetRotation(LookRotation(way));
    const auto move = [obj, first, start](float progress) {
        if (obj && first) obj->SetPosition(Lerp(start, first->Position(), progress));
    };
    SimpleAnimation::AnimateLinear(glm::length(way) / speed, delay, move, std::move(callback));
}

void SimpleVectorPath::AnimateObjectAlongPath(Ref<SceneObject> obj, float speed, Callback callback, float delay) {
    const auto move = [this, obj](float progress) {
        if (!obj) return;
        const Place place = GetPositionAndDirection(TotalLength() * progress);
        obj->SetPosition(place.position);
        if (place.direction != Vec3()) obj->SetRotation(LookRotation(place.direction));
    };
    // The duration is length over speed: 10 units at speed 5 take 2 seconds.
    SimpleAnimation::AnimateLinear(TotalLength() / speed, delay, WhileAlive(this, move), std::move(callback));
}

void SimpleVectorPath::AnimateObjectToAndAlongPath(Ref<SceneObject> obj, float speed, Callback callback, float delay) {
    // The second leg gets no delay, since the first has already waited.
    const auto goOn = [this, obj, speed, callback] { AnimateObjectAlongPath(obj, speed, callback); };
    AnimateObjectToPath(obj, speed, WhileAlive(this, goOn), delay);
}

void SimpleVectorPath::RequireWaypoints() const {
    if (points.size() < 2) throw InvalidOperationError(Format("The path '{0}' needs two waypoints.", Object().Path()));
}

}  // namespace sw::KVT
