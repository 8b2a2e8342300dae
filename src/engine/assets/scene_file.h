#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"

namespace sw {

class SceneObject;

/// The mark that lets a component class stand for an object: with the value "Ui", `<Ui>` is an object that has that
/// component and passes it the attributes which an object does not know.
inline constexpr const char* objectElementMark = "ObjectElement";

bool IsObjectElement(std::string_view name);

/// Builds the objects of a `<Scene>` file under `bench`, which must be dormant.
void BuildScene(const std::string& resource, SceneObject& bench);
/// `root` is set before any field is read, so that a template may refer to itself.
void BuildTemplate(const std::string& resource, SceneObject& bench, Ref<SceneObject>& root);

}  // namespace sw
