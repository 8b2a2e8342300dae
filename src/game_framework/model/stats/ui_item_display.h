#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::KVT {

class Item;

/// One item's name, kind and icon, and for a weapon its stats.
class UIItemDisplay : public Component {
public:
    static void Describe(TypeBuilder<UIItemDisplay>& type);

    void Refresh(const std::shared_ptr<Item>& item);

    Ref<Text> itemName;
    Ref<Text> itemType;
    Ref<Text> itemStats;
    Ref<Image> itemIcon;
};

}  // namespace sw::KVT
