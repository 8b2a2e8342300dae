#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw::KVT {

template <class DataType>
class BaseUIListItem : public Component {
public:
    virtual void OnAdded(DataType record) { data = std::move(record); }
    virtual void OnRemoved() {}
    /// Draws `data`.
    virtual void Refresh() {}

    DataType data{};
};

/// Shows records as copies of one template item, next to it. `UIType` is a `BaseUIListItem<DataType>`.
template <class UIType, class DataType>
class BaseUIList : public Component {
public:
    static void Describe(TypeBuilder<BaseUIList>& type) {
        type.template Base<Component>();
        type.Field("listItem", &BaseUIList::listItem);
    }

    /// Overrides call this, then `AddItem` for each record.
    virtual void BuildList() { ClearList(); }
    /// The items stay visible until the end of the frame.
    virtual void ClearList() { Clear(list); }
    virtual void AddItem(DataType record) { list.push_back(MakeItem(std::move(record), listItem->Object().Parent())); }
    virtual void RefreshListItems() { RefreshAll(list); }

    Ref<UIType> listItem;
    std::vector<Ref<UIType>> list;

protected:
    using Items = std::vector<Ref<UIType>>;

    void OnCreated() override { listItem->Object().SetActive(false); }

    Ref<UIType> MakeItem(DataType record, Ref<SceneObject> parent) const {
        const Ref<UIType> item = CopyObjectOf(listItem, parent);
        item->Object().SetActive(true);
        item->OnAdded(std::move(record));
        item->Refresh();
        return item;
    }

    static void Clear(Items& items) {
        for (const Ref<UIType>& item : std::exchange(items, {})) {
            if (item) item->OnRemoved();
            if (item) item->Object().Destroy();
        }
    }

    // By index, since a refresh may rebuild the list.
    static void RefreshAll(const Items& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]) items[i]->Refresh();
        }
    }
};

/// Shows every record a second time under `secondListParent`, if there is one.
template <class UIType, class DataType>
class BaseUIListDouble : public BaseUIList<UIType, DataType> {
    using Single = BaseUIList<UIType, DataType>;

public:
    static void Describe(TypeBuilder<BaseUIListDouble>& type) {
        type.template Base<Single>();
        type.Field("secondListParent", &BaseUIListDouble::secondListParent);
    }

    void ClearList() override {
        Single::ClearList();
        if (secondListParent) Single::Clear(secondList);
    }
    void AddItem(DataType record) override {
        Single::AddItem(record);
        if (secondListParent) secondList.push_back(Single::MakeItem(std::move(record), secondListParent));
    }
    void RefreshListItems() override {
        Single::RefreshListItems();
        if (secondListParent) Single::RefreshAll(secondList);
    }

    Ref<SceneObject> secondListParent;
    std::vector<Ref<UIType>> secondList;
};

}  // namespace sw::KVT
