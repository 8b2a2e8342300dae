#include "engine/scene/component_index.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/immortal.h"
#include "engine/scene/component.h"

namespace sw {
namespace {

// A destroyed component's handle tests false; it stays in its list until the list has grown by half of what was alive
// at the last sweep, so that the lists stay within about twice the living without a hook in every way of dying.
struct ClassList {
    std::vector<Ref<Component>> components;
    std::size_t sweepAt = 0;
};

struct KindList {
    std::vector<ClassList*> classes;
    /// How many classes the index had when `classes` was gathered.
    std::size_t classCount = 0;
};

struct Index {
    std::unordered_map<const Type*, ClassList> byClass;
    std::unordered_map<const Type*, KindList> byKind;
};

Index& TheIndex() {
    static Immortal<Index> index;
    return *index;
}

constexpr std::size_t fewest = 16;

}  // namespace

void ComponentIndex::Add(Component& component) {
    ClassList& list = TheIndex().byClass[&component.GetType()];
    if (list.components.size() >= list.sweepAt) {
        std::erase_if(list.components, [](const Ref<Component>& each) { return !each; });
        list.sweepAt = std::max(fewest, list.components.size() + list.components.size() / 2);
        if (list.components.capacity() > 2 * list.sweepAt) list.components.shrink_to_fit();
        list.components.reserve(list.sweepAt);
    }
    list.components.emplace_back(&component);
}

void ComponentIndex::Visit(const Type& kind, FunctionRef<void(Component&)> visit) {
    Index& index = TheIndex();
    KindList& kindList = index.byKind[&kind];
    if (kindList.classCount != index.byClass.size()) {
        kindList.classes.clear();
        for (auto& [type, list] : index.byClass) {
            if (type->Is(kind)) kindList.classes.push_back(&list);
        }
        kindList.classCount = index.byClass.size();
    }
    for (ClassList* list : kindList.classes) {
        for (const Ref<Component>& each : list->components) {
            if (Component* component = each.Get()) visit(*component);
        }
    }
}

}  // namespace sw
