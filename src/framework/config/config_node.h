#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/assets/asset.h"
#include "framework/json/json_contracts.h"

// A node of the configuration:
//
//     class InputConfig final : public ConfigNode {
//     public:
//         static constexpr std::string_view configKey = "inputConfig";
//         static void Describe(TypeBuilder<InputConfig>& type);  // Base<ConfigNode>() and the fields
//         std::string_view Key() const override { return configKey; }
//
//         bool createEventSystem = true;
//     };
//
// It needs no registration; `Core::GetConfigNode<InputConfig>()` reads it. The interfaces below count only where a
// class lists them among its described bases.
namespace sw::Halvex {

class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;
    /// False makes patches leave the object alone.
    virtual bool WantsExternalUpdates() const = 0;
};

class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;
    /// A patch has changed the object in place.
    virtual void UpdatedExternally() = 0;
};

/// Like the next, for an object read from the whole configuration, which is told of every change to it.
class IContainerUpdateWatcher {
public:
    virtual ~IContainerUpdateWatcher() = default;
    virtual void OwnerContainerUpdated() = 0;
};

class IPropertyTreeUpdateWatcher {
public:
    virtual ~IPropertyTreeUpdateWatcher() = default;
    virtual void OwnerPropertyTreeUpdated() = 0;
};

/// What the two kinds of node share.
class PatchableNode : public IExternalUpdateController, public IExternalUpdateNotifier {
public:
    static void Describe(TypeBuilder<PatchableNode>& type);

    bool WantsExternalUpdates() const override { return true; }
    void UpdatedExternally() final;

    Event<> updatedExternallyEvent;

protected:
    /// Runs before the event.
    virtual void OnContentExternallyUpdated() {}
};

/// A node that is an asset and is asked for by key. `OnEnabled` runs before its fields are filled, and
/// `OnDeserialization` after.
class ConfigNode : public Asset, public PatchableNode, public IDeserializationCallback {
public:
    static void Describe(TypeBuilder<ConfigNode>& type);

    virtual std::string_view Key() const = 0;
    void OnDeserialization() override {}

    // For authoring tools.
    virtual bool SupportsCache() const { return true; }
    virtual bool SupportsGoogleSheets() const { return false; }
    virtual void OnWillSerialize() {}
    virtual bool IsValid() const { return true; }
    /// Returns whether it had to change anything.
    virtual bool Validate() { return false; }
    virtual void OnOwnerContainerUpdated() {}

    bool useThisConfig = true;
    bool isUpToDateWithConfig = true;
    /// Where the node was last imported from.
    std::optional<std::string> googleSheetsCache;
    /// Kept for older callers, and never raised.
    Event<> containerUpdated;
};

/// A node whose key is its class's qualified name: see `assemblyMark`.
class JsonConfigNode : public Tracked, public PatchableNode {
public:
    static void Describe(TypeBuilder<JsonConfigNode>& type);

    static std::string GetConfigKey(const Type& type);
    static std::string GetConfigKey(std::string configTypeName) { return configTypeName; }
    std::string GetConfigKey() const;
};

/// A node with free-form settings, which it stores as one JSON text.
class SerializedConfigNode : public ConfigNode, public IGenericDataProvider {
public:
    static void Describe(TypeBuilder<SerializedConfigNode>& type);

    std::shared_ptr<PropertyTree> GenericData() override;
    std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) override;
    std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) override;
    void MarkDirty() override;
    void UpdateIfDirty() override;
    void OnWillSerialize() override { UpdateIfDirty(); }

    std::string serializedGenericData;

private:
    std::shared_ptr<PropertyTree> genericData;
    bool isDirty = false;
};

}  // namespace sw::Halvex
