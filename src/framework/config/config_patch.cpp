#include "base/format.h"
#include "engine/storage/preferences.h"
#include "framework/config/config_tools.h"
#include "framework/core/core.h"
#include "framework/json/json_contracts.h"
#include "framework/json/json_parser.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

using Tree = PropertyTree::Tree;
constexpr TargetDirectory directory = ConfigTools::configTargetDirectory;

Tree ChildOf(const PropertyTree* tree, const std::string& key) {
    return tree && tree->ContainsPropertyTreeKey(key) ? tree->GetPropertyTree(key) : nullptr;
}

PropertyTree::Property PropertyOf(const PropertyTree* tree, const std::string& key) {
    return tree ? tree->GetProperty(key) : nullptr;
}

Tree CopyOf(const PropertyTree& tree) {
    return JsonParser::ParseJsonToPropertyTree(JsonParser::GetJsonFromPropertyTree(tree));
}

// A merge cannot put a value in a node's place, nor take out what a node has too many. So where the old patch made a
// node that `counter` undoes with a value, the node is dropped beforehand; or, if the new patch has that node too,
// `counter` is made to null each of its entries.
void PrepareToRestore(PropertyTree& counter, const PropertyTree* patch, PropertyTree& current) {
    for (const TreeEntry& entry : JsonSupport::Entries(counter)) {
        const Tree node = ChildOf(&current, entry.key);
        if (!node || entry.tree) continue;
        counter.RemoveProperty(entry.key);
        if (ChildOf(patch, entry.key)) {
            counter.AddPropertyTree(entry.key, ConfigTools::ThreeWayMerge(*node, nullptr, nullptr));
        } else {
            counter.AddProperty(entry.key, entry.property);
            current.RemovePropertyTree(entry.key);
        }
    }
    for (const TreeEntry& entry : JsonSupport::Entries(counter)) {
        const Tree node = ChildOf(&current, entry.key);
        if (node && entry.tree) PrepareToRestore(*entry.tree, ChildOf(patch, entry.key).get(), *node);
    }
}

/// The whole of a node as it was before `counter`'s patch.
Tree EarlierNode(const Tree& counter, const Tree& current) {
    if (!counter || !current) return counter ? counter : current;
    const Tree earlier = CopyOf(*current);
    const Tree changes = CopyOf(*counter);
    PrepareToRestore(*changes, nullptr, *earlier);
    earlier->Update(*changes);
    return earlier;
}

void Store(const std::string& patchText, const PropertyTree& counterPatch) {
    std::optional<std::string> oldCounterText;
    try {
        oldCounterText = FileUtility::ReadTextFile(ConfigTools::lastCounterPatchFilename, directory);
        FileUtility::WriteTextFile(ConfigTools::lastCounterPatchFilename,
                                   JsonParser::GetJsonFromPropertyTree(counterPatch), directory);
        FileUtility::WriteTextFile(ConfigTools::lastPatchFilename, patchText, directory);
    } catch (const IoError&) {
        Log::Error("Could not save patch on the disk because of I/O Exception");
        if (!oldCounterText) return;
        try {
            // The old patch is still the stored one, so it needs its own counter-patch back.
            FileUtility::WriteTextFile(ConfigTools::lastCounterPatchFilename, *oldCounterText, directory);
        } catch (const IoError& error) {
            // Most likely it was never replaced.
            Log::Error(Format("Could not restore the counter-patch: {0}", error));
        }
        return;
    }
    Preferences::SetString(ConfigTools::lastPatchIdKey, ConfigTools::GetChecksum(patchText));
    Preferences::SetString(ConfigTools::patchedConfigHashKey, ConfigTools::GetConfigHash());
}

void Patch(Config& config, const std::string& patchText, bool permanent, bool replacesStoredPatch) {
    const Tree patch = JsonParser::ParseJsonToPropertyTree(patchText);
    Tree counter = std::make_shared<PropertyTree>();
    if (replacesStoredPatch) {
        const auto counterText = FileUtility::ReadTextFile(ConfigTools::lastCounterPatchFilename, directory);
        if (!counterText || counterText->empty()) {
            return Log::Error("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
        }
        counter = JsonParser::ParseJsonToPropertyTree(*counterText);
    }
    // The merged tree shares its values with the configuration, so it is written before they change.
    if (permanent) Store(patchText, *ConfigTools::ThreeWayMerge(*patch, counter.get(), &config));
    PrepareToRestore(*counter, patch.get(), config);
    counter->Update(*patch);
    config.Update(*counter);
}

}  // namespace

void ConfigTools::ApplyPatch(const std::string& patchText, bool permanent) {
    const bool hasStoredPatch = FileUtility::FileExists(lastPatchFilename, directory);
    if (hasStoredPatch && Preferences::GetString(lastPatchIdKey) == GetChecksum(patchText)) {
        return Log::Info("New patch is identical to currently applied one");
    }
    const std::shared_ptr<Config> config = Core::config ? Core::config : LoadConfig();
    try {
        Patch(*config, patchText, permanent,
              hasStoredPatch && Preferences::GetString(patchedConfigHashKey) == GetConfigHash());
    } catch (const InvalidJsonFormatException& error) {
        Log::ErrorFormat("Unable to apply patch. Invalid json format. Details in exception:\n{0}", error);
    }
}

Tree ConfigTools::ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                const PropertyTree* secondCheck) {
    const auto merged = std::make_shared<PropertyTree>();
    for (const TreeEntry& entry : JsonSupport::Entries(source)) {
        const std::string& key = entry.key;
        const Tree first = ChildOf(firstCheck, key);
        const Tree second = ChildOf(secondCheck, key);
        PropertyTree::Property value = PropertyOf(firstCheck, key);
        if (!value && !first) value = PropertyOf(secondCheck, key);

        if (value || (!first && !second)) {
            merged->AddProperty(key, value ? value : JsonProperty::Null());
        } else if (entry.tree) {
            merged->AddPropertyTree(key, ThreeWayMerge(*entry.tree, first.get(), second.get()));
        } else {
            merged->AddPropertyTree(key, EarlierNode(first, second));
        }
    }
    return merged;
}

void ConfigTools::DeleteLastConfigPatch() {
    FileUtility::DeleteFile(lastPatchFilename, directory);
    FileUtility::DeleteFile(lastCounterPatchFilename, directory);
    Preferences::SetString(lastPatchIdKey, "");
}

}  // namespace sw::Halvex
