/*
 * Reads a clip from XML: its tracks, its events and the span they cover. The length can be settled
 * only after all children are read, so events without a time carry infinity until then and are
 * moved to the end before sorting.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/type_builder.h"
#include "engine/animation/attributes.h"

namespace sw {
namespace {

// Stands for the clip's end until its length is known.
constexpr float atEnd = infinity;

AnimationEvent ReadEvent(const XmlNode& node) {
    node.AllowOnly({"at", "call"});
    const std::string& call = node.Get("call");
    const float time = AttributeOr(node, "at", atEnd);
    // Written this way round, the test also rejects NaN.
    if (!(time >= 0)) node.Fail("An event's time must be 0 or more.");
    // A call without '@' is aimed at the animator's own object: "Open" becomes "@.Open".
    return {time, call.starts_with('@') ? call : "@." + call, node};
}

}  // namespace

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Base<Asset, XmlContent>();
}

void AnimationClip::Read(const XmlNode& node) {
    node.AllowOnly({"name", "length", "loop"});
    name = AttributeOr(node, "name", name);
    float lastTime = 0;
    for (const XmlNode& child : node.children) {
        if (child.name == "track") {
            lastTime = std::max(lastTime, tracks.emplace_back(child).EndTime());
        } else if (child.name == "event") {
            const float time = events.emplace_back(ReadEvent(child)).time;
            // An event waiting for the end must not stretch the clip to infinity.
            if (time != atEnd) lastTime = std::max(lastTime, time);
        } else {
            child.Fail(fmt::format("<{}> cannot stand in <{}>.", child.name, node.name));
        }
    }

    length = AttributeOr(node, "length", lastTime);
    if (!std::isfinite(length) || length < lastTime) node.Fail("The length must reach the last key and event.");
    loop = AttributeOr(node, "loop", false) && length > 0;
    // With keys up to 2 and no length given, an event without "at" lands at 2. Sorting must
    // follow, as this changes the times.
    for (AnimationEvent& event : events) event.time = std::min(event.time, length);
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);
}

}  // namespace sw
