#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// A window's empty look: shows an object while the player is known to have none of a currency.
class ZeroBalanceNotice final : public Component {
public:
    static void Describe(TypeBuilder<ZeroBalanceNotice>& type);

protected:
    void OnCreated() override;

private:
    void Refresh();

    std::string currencyId;
    Ref<SceneObject> notice;
};

}  // namespace sw::TindraWeb3SDK
