#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sw::KVT {

/// A panel whose buttons open the privacy policy and the terms of service.
class PrivacyPolicyViewer : public Component {
public:
    static void Describe(TypeBuilder<PrivacyPolicyViewer>& type);

    void Show() { panel->SetActive(true); }
    void Hide() { panel->SetActive(false); }
    void OpenPrivacyPolicy() const;
    void OpenTermsOfService() const;

    Ref<SceneObject> panel;
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;

protected:
    void OnStarted() override { Hide(); }
};

}  // namespace sw::KVT
