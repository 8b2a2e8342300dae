#pragma once

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// Keeps its object across scene loads.
class DontDestroy final : public Component {
protected:
    void OnCreated() override;
};

/// A note to whoever edits a template; nothing reads it.
class TemplateWarning final : public Component {
public:
    static void Describe(TypeBuilder<TemplateWarning>& type);

    bool isProtected = false;
};

}  // namespace sw::TindraWeb3SDK
