#pragma once

#include <string_view>

#include "base/type.h"

// The references of scene files: "@Name/Child:Class" and "template:name" (docs/scene-format.md).
// Both functions throw `FormatError` when the text leads nowhere or is ambiguous.
namespace sw {

class SceneObject;

/// The object if `wanted` is `SceneObject`, else its first component that is a `wanted`.
Instance ResolveReference(std::string_view text, SceneObject* scope, const Type& wanted);
/// The one component of the object that has this action, or else the object itself.
Instance ResolveActionOwner(std::string_view text, SceneObject* scope, std::string_view action);

}  // namespace sw
