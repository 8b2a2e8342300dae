/*
 * Registers the members of the animation notes with the type system, from the component down
 * through its layers to their elements and settings. The functions here bind names to members and
 * set no values; the starting values come from the initializers in the header.
 */
#include "game/ui/automatic_animation.h"

#include "engine/animation/animator.h"

namespace sw::Game {

// A member added to the struct also needs a line here to be part of its description.
void AutomaticAnimation::Element::Describe(TypeBuilder<Element>& type) {
    type.Field("element", &Element::element);
    type.Field("animType", &Element::animType);
    type.Field("delay", &Element::delay);
    type.Field("foldedOut", &Element::foldedOut);
}

void AutomaticAnimation::LayerSettings::Describe(TypeBuilder<LayerSettings>& type) {
    type.Field("defaultShowDelay", &LayerSettings::defaultShowDelay);
    type.Field("defaultHideDelay", &LayerSettings::defaultHideDelay);
    type.Field("defaultShowDuration", &LayerSettings::defaultShowDuration);
    type.Field("defaultHideDuration", &LayerSettings::defaultHideDuration);
    type.Field("defaultRotationAmount", &LayerSettings::defaultRotationAmount);
    type.Field("defaultOverscaleAmount", &LayerSettings::defaultOverscaleAmount);
}

void AutomaticAnimation::Layer::Describe(TypeBuilder<Layer>& type) {
    type.Field("name", &Layer::name);
    type.Field("layerType", &Layer::layerType);
    type.Field("parameterName", &Layer::parameterName);
    type.Field("elements", &Layer::elements);
    type.Field("settings", &Layer::settings);
    type.Field("foldedOut", &Layer::foldedOut);
}

void AutomaticAnimation::Describe(TypeBuilder<AutomaticAnimation>& type) {
    type.Base<Component>();
    type.Field("animator", &AutomaticAnimation::animator);
    // The base layer is a field of its own and not an entry of `layers`, so code that walks
    // `layers` does not meet it.
    type.Field("baseLayer", &AutomaticAnimation::baseLayer);
    type.Field("layers", &AutomaticAnimation::layers);
    type.Field("showBaseLayer", &AutomaticAnimation::showBaseLayer);
    type.Field("showCustomLayers", &AutomaticAnimation::showCustomLayers);
}

}  // namespace sw::Game
