#pragma once

#include "engine/animation/animation_track.h"
#include "engine/assets/asset.h"
#include "engine/assets/xml_content.h"

namespace sw {

struct AnimationEvent {
    float time = 0;
    /// In the form that scene files bind to events.
    std::string call;
    XmlPlace place;
};

/// Tracks and events over a span of seconds (docs/animation.md).
class AnimationClip final : public Asset, public XmlContent {
public:
    static void Describe(TypeBuilder<AnimationClip>& type);
    void Read(const XmlNode& node) override;

    float length = 0;
    /// Never set for a clip without length.
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    /// By time, then as written.
    std::vector<AnimationEvent> events;
};

}  // namespace sw
