#pragma once

#include "engine/scene/component.h"

namespace sw {
class Text;
}

namespace sw::ZBD {

/// Tells the player of the sats owed whose arrival nothing can tell yet: shows `notice`, with the sum in `text`, while
/// there are any.
class OwedNotice final : public Component {
public:
    static void Describe(TypeBuilder<OwedNotice>& type);

protected:
    void OnCreated() override;

private:
    void Refresh();

    Ref<SceneObject> notice;
    Ref<Text> text;
};

}  // namespace sw::ZBD
