#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

class UICurrencyBalanceDisplay;

/// A window's empty look: shows an object while a balance display beside it shows a balance of 0 or less. It follows
/// the display rather than the manager, so it never stands beside a number that the display holds back for its
/// burst, nor beside a waiting mark.
class ZeroBalanceNotice final : public Component {
public:
    static void Describe(TypeBuilder<ZeroBalanceNotice>& type);

protected:
    void OnCreated() override;

private:
    void OnBalanceShown(std::optional<double> balance);

    Ref<UICurrencyBalanceDisplay> display;
    Ref<SceneObject> notice;
};

}  // namespace sw::TindraWeb3SDK
