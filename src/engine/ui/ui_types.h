/*
 * Declares the function that adds the canvas UI types to a registry.
 */
#pragma once

namespace sw {

class TypeRegistry;

void RegisterCanvasTypes(TypeRegistry& registry);

}  // namespace sw
