/*
 * Walks a patch tree alongside a live object described by reflection and writes each patched value
 * into the object in place. `UpdateContents` asks the target whether it wants the patch, then goes
 * through the patched fields, and `UpdateValue` chooses the treatment by kind. A record or pointer
 * with a target goes back into `UpdateContents`, so nested objects get the same checks and are
 * notified before their owner. What has nothing to update in place is left to `JsonDeserializer`.
 */
#include "framework/config/update_contents.h"

#include <algorithm>

#include "base/text.h"
#include "framework/config/config_node.h"
#include "framework/json/json_deserializer.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

// An index comes from outside, and decides how much memory a list takes.
constexpr int maxListIndex = 9999;

void UpdateValue(const TreeEntry& entry, const ValueType& type, void* value);

bool IsNull(const TreeEntry& entry) {
    return entry.property && EqualsIgnoreCase(entry.property->Value(), "null");
}

// Entries with a subtree come before plain values, and the order within each group is kept: a,
// {b}, c, {d} becomes b, d, a, c.
std::vector<TreeEntry> NodesFirst(const PropertyTree& tree) {
    std::vector<TreeEntry> entries = JsonSupport::Entries(tree);
    std::ranges::stable_partition(entries, [](const TreeEntry& entry) { return entry.tree != nullptr; });
    return entries;
}

void UpdateContentsOfArray(const PropertyTree& tree, const ValueType& type, void* list) {
    const std::vector<TreeEntry> entries = JsonSupport::EntriesByIndex(tree);
    if (entries.empty()) return;
    // Relies on the entries being sorted by index, so the first and last stand for the whole
    // range.
    if (entries.front().Index() < 0 || entries.back().Index() > maxListIndex) {
        return Log::Error(type.IsFixedSize() ? "Can't parse target sequential object to Array!"
                                             : "Can't parse target sequential object to IList!");
    }
    // Indices 0 and 4 on a list of two give a length of 5. The list grows to that, and elements 2
    // and 3 stay as `Resize` made them.
    const std::size_t length = entries.back().Index() + 1;
    if (length > type.Size(list)) {
        if (type.IsFixedSize()) {
            return Log::Error(
                "Dynamic expansion of arrays is not supported through reflection. Array will not be updated!");
        }
        type.Resize(list, length);
    }
    for (const TreeEntry& entry : entries) UpdateValue(entry, type.Element(), type.At(list, entry.Index()));
}

/// As the map writes it: an enumerator's number becomes its name. Empty when the text is no key of this map.
std::optional<std::string> KeyOf(const ValueType& mapType, const std::string& text) {
    // The key is tried on an empty scratch map, so that text which is no key can't leave an entry
    // in the real one.
    const std::shared_ptr<void> scratch = mapType.Create();
    try {
        mapType.Entry(scratch.get(), text);
        return mapType.Keys(scratch.get()).front();
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

void UpdateContentsOfDictionary(const PropertyTree& tree, const ValueType& type, void* map) {
    // Taken before the loop: a plain value may add a key, but a subtree only updates an entry that
    // the map had before the patch.
    const std::vector<std::string> keys = type.Keys(map);
    for (const TreeEntry& entry : NodesFirst(tree)) {
        const std::optional<std::string> key = KeyOf(type, entry.key);
        if (!key) {
            Log::ErrorFormat(
                "Can't update contents in dictionary of type <{0}>. The key needs to be a string, enum, or a primitive",
                type.Element().Name());
        } else if (entry.property || std::ranges::find(keys, *key) != keys.end()) {
            UpdateValue(entry, type.Element(), type.Entry(map, *key));
        }
    }
}

void UpdateValue(const TreeEntry& entry, const ValueType& type, void* value) {
    // Comes before the kind is looked at, so null resets lists, maps and objects as well as plain
    // values.
    if (IsNull(entry)) return type.Reset(value);
    if (entry.property) {
        const std::string& text = entry.property->Value();
        if (!JsonDeserializer::TryParseValueType(text, type, value)) JsonDeserializer::ReportBadValue(entry.key, text);
        return;
    }

    const ValueKind kind = type.Kind();
    if (kind == ValueKind::List) return UpdateContentsOfArray(*entry.tree, type, value);
    if (kind == ValueKind::Map) return UpdateContentsOfDictionary(*entry.tree, type, value);
    // An empty optional has no element to update, and falls through to the deserializer below, as
    // does a pointer without a target.
    if (kind == ValueKind::Optional && type.Size(value) != 0)
        return UpdateValue(entry, type.Element(), type.At(value, 0));
    if ((kind == ValueKind::Record || kind == ValueKind::Pointer) && type.Target(value)) {
        return UpdateContents(type.Target(value), entry.tree);
    }
    JsonDeserializer({.keepsDeclaredValues = true}).Read(entry.tree, type, value, entry.key);
}

// Reads the default from a freshly created owner, so a field declared with `= 5` goes back to 5.
// An abstract owner can't be created, and its field is reset by type.
void RestoreDeclaredValue(const Type& owner, const Field& field, void* value) {
    if (owner.IsAbstract()) return field.type->Reset(value);
    field.read(owner.Create().address, [&](const void* declared) { field.type->Assign(value, declared); });
}

void UpdateContentsOfComplexObject(const Instance& target, const PropertyTree& tree) {
    if (tree.ContainsPropertyKey(instanceTypeKey)) return;
    for (const TreeEntry& entry : NodesFirst(tree)) {
        const Field* field = target.type->FindField(entry.key);
        if (!field || !IsSerializable(*field)) {
            Log::ErrorFormat("Could not find field `{0}` for object of type <{1}>", entry.key, target.type->FullName());
            continue;
        }
        field->edit(target.address, [&](void* value) {
            if (IsNull(entry) && IsPlainValue(*field->type)) return RestoreDeclaredValue(*target.type, *field, value);
            UpdateValue(entry, *field->type, value);
        });
    }
}

}  // namespace

void UpdateContents(const Instance& target, const PropertyTree::Tree& patch) {
    // A tree that a node holds is part of the configuration, and has had the patch already.
    if (target.As<PropertyTree>()) return;
    const auto* controller = target.As<IExternalUpdateController>();
    if (controller && !controller->WantsExternalUpdates()) return;
    UpdateContentsOfComplexObject(target, *patch);
    // Runs after the fields and the nested objects are done, so the listener sees the patched
    // state as a whole. A target that refused the patch above is not notified.
    if (auto* notifier = target.As<IExternalUpdateNotifier>()) notifier->UpdatedExternally();
}

}  // namespace sw::Halvex
