#pragma once

#include "engine/scene/component.h"

namespace sw {
class Text;
}

namespace sw::ZBD {

/// Tells the player of the sats owed that wait: shows `notice` while there are any, with `text` saying how many are on
/// their way and how many nothing can tell of yet, and meanwhile hides `instead`, what it takes the place of.
class OwedNotice final : public Component {
public:
    static void Describe(TypeBuilder<OwedNotice>& type);

protected:
    void OnCreated() override;

private:
    void Refresh();

    Ref<SceneObject> notice;
    Ref<Text> text;
    Ref<SceneObject> instead;
};

}  // namespace sw::ZBD
