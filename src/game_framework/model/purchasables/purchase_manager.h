#pragma once

#include <string>
#include <vector>

#include "game_framework/model/purchasables/ui_purchaseable_button.h"

namespace sw::KVT {

/// Links items to their buttons, and keeps their levels under "<saveStore>.<purchase type>".
class PurchaseManager : public Component, public ISaveLoad {
public:
    static void Describe(TypeBuilder<PurchaseManager>& type);

    struct PurchaseButtonLink {
        static void Describe(TypeBuilder<PurchaseButtonLink>& type);

        void Link() const { button->SetPurchasableItem(purchasableObject); }

        /// An asset ("data/upgrades#power") or a component ("@Unlock").
        Ref<IPurchasable> purchasableObject;
        Ref<UIPurchaseableButton> button;
    };

    void Save() override;
    /// A damaged entry is reported, and leaves its item as it is.
    void Load() override;
    /// Takes effect with the timers' next pass.
    void RefreshUpgradeTip();

    std::vector<PurchaseButtonLink> purchasables;
    bool autoSave = true;
    bool autoLoad = true;
    std::string saveStore = "Upgrades";
    /// Shown while every item is affordable.
    Ref<SceneObject> buyAvailableTip;

protected:
    void OnCreated() override { Load(); }
    void OnStarted() override;
};

}  // namespace sw::KVT
