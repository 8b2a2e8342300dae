/*
 * Describes the configuration node classes and implements the generic data that a serialized node
 * carries. That data has two forms: a JSON text, which is a registered field, and a tree parsed
 * from it on first use. Callers read or extend the tree by path, call MarkDirty after a change,
 * and UpdateIfDirty then writes the tree back to the text.
 */
#include "framework/config/config_node.h"

#include "base/text.h"
#include "framework/json/json.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

std::vector<std::string> Steps(std::string_view path) {
    // Empty parts are dropped, so doubled separators do no harm and an empty path has no steps,
    // which leads to the root tree.
    return Split(path, PropertyTree::configTreeSeparatorChar, EmptyParts::Remove);
}

}  // namespace

void PatchableNode::Describe(TypeBuilder<PatchableNode>& type) {
    type.Base<IExternalUpdateController, IExternalUpdateNotifier>();
}

void PatchableNode::UpdatedExternally() {
    // The node's own hook runs before the event, so subscribers see it after it has adjusted
    // itself.
    OnContentExternallyUpdated();
    updatedExternallyEvent.Raise();
}

void ConfigNode::Describe(TypeBuilder<ConfigNode>& type) {
    type.Base<Asset, PatchableNode, IDeserializationCallback>();
    type.Field("useThisConfig", &ConfigNode::useThisConfig);
    type.Field("isUpToDateWithConfig", &ConfigNode::isUpToDateWithConfig);
    type.Field("googleSheetsCache", &ConfigNode::googleSheetsCache).Mark(JsonMark::dontSerializeToJson);
}

void JsonConfigNode::Describe(TypeBuilder<JsonConfigNode>& type) {
    type.Base<PatchableNode>();
}

std::string JsonConfigNode::GetConfigKey(const Type& type) {
    return ReflectionUtility::AssemblyQualifiedName(type);
}

std::string JsonConfigNode::GetConfigKey() const {
    // Uses the class of the actual object, so a call through a base reference gives the derived
    // class's key.
    return GetConfigKey(*InstanceOf(this).type);
}

void SerializedConfigNode::Describe(TypeBuilder<SerializedConfigNode>& type) {
    type.Base<ConfigNode, IGenericDataProvider>();
    type.Field("serializedGenericData", &SerializedConfigNode::serializedGenericData);
}

PropertyTree::Tree SerializedConfigNode::GenericData() {
    // Parsed once and then kept. A later change to the text alone does not show in a tree that is
    // already loaded.
    if (!genericData) genericData = Serialization::Json::GetPropertyTreeFromJson(serializedGenericData);
    return genericData;
}

PropertyTree::Tree SerializedConfigNode::GetGenericData(std::string_view path) {
    PropertyTree::Tree tree = GenericData();
    // A missing step makes the tree null, and the remaining steps leave it so. The result is null,
    // and nothing is created.
    for (const std::string& step : Steps(path)) tree = tree ? tree->GetPropertyTree(step) : nullptr;
    return tree;
}

PropertyTree::Tree SerializedConfigNode::GetOrCreateGenericData(std::string_view path) {
    PropertyTree::Tree tree = GenericData();
    for (const std::string& step : Steps(path)) {
        PropertyTree::Tree child = tree->GetPropertyTree(step);
        // Only the missing steps are added: for a path of two steps whose first exists, one tree
        // is made. Additions reach the text only after MarkDirty and UpdateIfDirty.
        if (!child) {
            child = std::make_shared<PropertyTree>();
            tree->AddPropertyTree(step, child);
        }
        tree = child;
    }
    return tree;
}

void SerializedConfigNode::MarkDirty() {
    isDirty = true;
    isUpToDateWithConfig = false;
}

void SerializedConfigNode::UpdateIfDirty() {
    // Without a loaded tree there is nothing to write, so the text stays as it is and the dirty
    // flag remains set.
    if (!isDirty || !genericData) return;
    serializedGenericData = Serialization::Json::GetJsonFromPropertyTree(*genericData);
    isDirty = false;
}

}  // namespace sw::Halvex
