#pragma once

#include <memory>
#include <vector>

#include "game_framework/core/data/references.h"
#include "game_framework/model/economy/quantity.h"

namespace sw {
class Sprite;
}

namespace sw::KVT {

/// A raw material that characters gather and carry. Its `name` is the one that screens show.
class Resource : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<Resource>& builder);

    /// Absent when there is none.
    virtual Ref<SceneObject> FirstWorldModel() const;

    /// Templates of one unit lying in the world.
    std::vector<Ref<SceneObject>> worldModels;
    /// A template whose first mesh is one unit in flights and carried piles.
    Ref<SceneObject> backpackModel;
    Vec3 backpackModelRotation;
    Vec3 backpackModelOffset;
    float backpackModelScale = 1;
    std::shared_ptr<Sprite> icon;
};

class ResourceReference : public BaseScriptableTypeReference<Resource> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

class ResourceQuantity : public BaseScriptableTypeQuantity<ResourceReference, Resource> {
public:
    using BaseScriptableTypeQuantity::BaseScriptableTypeQuantity;
};

class ResourceDatabase : public BaseScriptableTypeDatabase<Resource> {
public:
    /// A self-check: logs comparisons of references that should hold, then some that should not.
    static void TestComparisons();

protected:
    /// Warns of each resource without a usable backpack model.
    void OnCreated() override;
};

/// Both throw `AbsentError` for an unknown resource, or one without a world model.
namespace ResourceUtility {
Ref<SceneObject> SpawnResourceMainModel(const ResourceReference& resource);
Ref<SceneObject> SpawnResourceRandomWorldModel(const ResourceReference& resource);
}  // namespace ResourceUtility

}  // namespace sw::KVT
