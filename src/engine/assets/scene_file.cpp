/*
 * Builds the objects and components of a scene or template file in two passes over one list of
 * entries. `AddObjects` creates everything and notes which element belongs to which object or
 * component; `FillFields` then reads the fields in the same order. The entries point into the
 * loaded file, so the caller holds that file until both passes are done.
 */
#include "engine/assets/scene_file.h"

#include "base/type_registry.h"
#include "engine/assets/field_reader.h"
#include "engine/scene/component.h"

namespace sw {
namespace {

const Type* ImpliedComponent(std::string_view element) {
    static std::vector<const Type*> marked;
    static std::size_t scanned = 0;
    // `scanned` outlives the call, so each type is examined once and types registered later are
    // still picked up, provided that the registry only appends.
    for (const auto all = TypeRegistry::Global().All(); scanned < all.size(); ++scanned) {
        if (all[scanned]->OwnMarks().Has(objectElementMark)) marked.push_back(all[scanned]);
    }
    for (const Type* type : marked) {
        if (*type->FindMark(objectElementMark) == element) return type;
    }
    return nullptr;
}

// All objects and components exist before the first field is read, so a reference may point forwards.
class SceneBuilder {
public:
    void AddObjects(const XmlNode& file, const char* rootName, SceneObject& bench) {
        if (file.name != rootName) file.Fail("The root element must be <" + std::string(rootName) + ">.");
        for (const XmlNode& node : file.children) {
            if (node.name == "Assets") continue;
            if (!IsObjectElement(node.name)) node.Fail("<" + node.name + "> must stand inside an object.");
            AddObject(node, bench);
        }
    }

    void FillFields() const {
        for (const Entry& entry : entries) {
            if (entry.isObject) {
                FillObject(entry);
            } else {
                FieldReader(entry.object).Fill(InstanceOf(entry.component), *entry.node);
            }
        }
    }

private:
    // `component` is null for an object whose element implies none. With `isObject` only the
    // attributes are read, since the child elements have entries of their own.
    struct Entry {
        const XmlNode* node;
        SceneObject* object;
        Component* component;
        bool isObject;
    };

    void AddObject(const XmlNode& node, SceneObject& parent) {
        SceneObject& object = *SceneObject::Create(node.Find("name") ? node.Get("name") : node.name, &parent);
        const Type* implied = ImpliedComponent(node.name);
        // Entered before its children, so parents are filled before them; `FillObject` relies on
        // this order.
        entries.push_back({&node, &object, implied ? object.AddComponent(*implied).Get() : nullptr, true});
        for (const XmlNode& child : node.children) {
            if (IsObjectElement(child.name)) {
                AddObject(child, object);
            } else if (child.name != "Assets") {
                // Gives an unknown class or a failed `AddComponent` the place of the child
                // element.
                child.Locate([&] {
                    const Type& type = TypeRegistry::Global().Resolve(child.name, &TypeOf<Component>());
                    entries.push_back({&child, &object, object.AddComponent(type).Get(), false});
                });
            }
        }
    }

    static void FillObject(const Entry& entry) {
        const FieldReader reader(entry.object);
        const Instance object = InstanceOf(entry.object);
        // The parent is already filled, so a layer passes down: under a parent on layer 3 a child
        // starts with 3, and its own attributes are read afterwards.
        entry.object->layer = entry.object->Parent()->layer;
        for (const XmlAttribute& attribute : entry.node->attributes) {
            if (attribute.name == "slot") continue;
            // A field of the object goes before one of the same name in the implied component.
            // Without such a component everything goes to the object.
            const bool isOwn = !entry.component || object.type->FindField(attribute.name);
            reader.Set(isOwn ? object : InstanceOf(entry.component), attribute);
        }
    }

    std::vector<Entry> entries;
};

}  // namespace

bool IsObjectElement(std::string_view name) {
    return name == "Object" || ImpliedComponent(name);
}

void BuildScene(const std::string& resource, SceneObject& bench) {
    const auto file = LoadXml(resource);
    SceneBuilder builder;
    builder.AddObjects(*file, "Scene", bench);
    builder.FillFields();
}

void BuildTemplate(const std::string& resource, SceneObject& bench, Ref<SceneObject>& root) {
    const auto file = LoadXml(resource);
    SceneBuilder builder;
    builder.AddObjects(*file, "Template", bench);
    // Counts all children of `bench`, so it must be empty at the call.
    if (bench.Children().size() != 1) file->Fail("A template must hold one object.");
    root = bench.Children()[0];
    builder.FillFields();
}

}  // namespace sw
