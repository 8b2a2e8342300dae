/*
 * Describes a resource's fields, checks the backpack model of each listed resource, and copies
 * world models into the scene. Both spawn functions go through one lookup that rejects an unknown
 * resource or one without world models, so they can take the list as filled. The database check
 * only warns, while the lookup throws.
 */
#include "game_framework/model/resources/resource.h"

#include "engine/log/engine_log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game_framework/core/util/list_extensions.h"

namespace sw::KVT {
namespace {

void LogResults(std::string_view title, std::initializer_list<bool> results) {
    EngineLog::Info(title);
    for (const bool result : results) EngineLog::Info(ToText(result));
}

// `text` needs a "{0}", which takes the resource's type.
void Warn(std::string_view text, const Resource& resource) {
    EngineLog::Warning(Format(text, resource.type));
}

std::shared_ptr<Resource> Spawnable(const ResourceReference& reference) {
    auto resource = reference.Data();
    // The null test comes first, since the model list is read through the same pointer.
    if (!resource || resource->worldModels.empty()) {
        throw AbsentError(Format("There is no world model of the resource \"{0}\".", reference.type));
    }
    return resource;
}

}  // namespace

void Resource::Describe(TypeBuilder<Resource>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("worldModels", &Resource::worldModels);
    builder.Field("backpackModel", &Resource::backpackModel);
    builder.Field("backpackModelRotation", &Resource::backpackModelRotation);
    builder.Field("backpackModelOffset", &Resource::backpackModelOffset);
    builder.Field("backpackModelScale", &Resource::backpackModelScale);
    builder.Field("icon", &Resource::icon);
}

Ref<SceneObject> Resource::FirstWorldModel() const {
    // Calling front() on an empty vector is undefined, hence the test.
    return worldModels.empty() ? nullptr : worldModels.front();
}

void ResourceDatabase::TestComparisons() {
    const ResourceReference none;
    const ResourceReference null("NULL");
    const ResourceReference fail("FAIL");
    // A reference made without a type has to equal `noneId`, while the text "NULL" is a type like
    // any other and has to differ from it.
    LogResults("Pass:", {none == noneId, noneId == none, none == ResourceReference(), none != null, noneId != null,
                         null != noneId});
    LogResults("Fail:", {none == fail, fail != ResourceReference("FAIL"), fail == none, none == "FAIL", "FAIL" == none,
                         none != noneId, noneId != none});
}

void ResourceDatabase::OnCreated() {
    BaseScriptableTypeDatabase::OnCreated();
    for (const auto& resource : list) {
        if (!resource) continue;
        if (!resource->backpackModel) {
            // The resource of type `noneId` may lack a backpack model without a warning. If it has
            // one without a mesh, it is reported like the rest.
            if (resource->type != noneId)
                Warn("WARNING: The resource '{0}' has no backpack model set and is going to cause errors", *resource);
        } else if (!resource->backpackModel->GetComponentInChildren<MeshRenderer>()) {
            Warn("WARNING: The resource '{0}' has no meshes on its backpack model and is going to cause errors",
                 *resource);
        }
    }
}

Ref<SceneObject> ResourceUtility::SpawnResourceMainModel(const ResourceReference& resource) {
    // Goes through the virtual FirstWorldModel, so a subclass can choose another main model.
    return Spawnable(resource)->FirstWorldModel()->Copy();
}

Ref<SceneObject> ResourceUtility::SpawnResourceRandomWorldModel(const ResourceReference& resource) {
    return IListExtensions::RandomItem(Spawnable(resource)->worldModels)->Copy();
}

}  // namespace sw::KVT
