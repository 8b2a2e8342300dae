#include "rewards/core/util/markers.h"

#include "engine/scene/scene.h"

namespace sw::TindraWeb3SDK {

void DontDestroy::OnCreated() {
    Scenes::KeepAcrossLoads(Object());
}

void TemplateWarning::Describe(TypeBuilder<TemplateWarning>& type) {
    type.Base<Component>();
    type.Field("isProtected", &TemplateWarning::isProtected);
}

}  // namespace sw::TindraWeb3SDK
