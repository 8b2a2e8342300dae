#pragma once

#include "engine/scene/component.h"

namespace sw {
class Text;
}

namespace sw::Game {

/// A milestone's marker: the sats that it pays.
class UISatsMarker : public Component {
public:
    static void Describe(TypeBuilder<UISatsMarker>& type);

    Ref<Text> satsAmount;
};

}  // namespace sw::Game
