#pragma once

#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "rewards/core/ui/base_window.h"

namespace sw::TindraWeb3SDK {

struct UIUniversalLoginData {
    static void Describe(TypeBuilder<UIUniversalLoginData>& type);

    Ref<Button> loginGoogleButton;
    Ref<Button> continueAsGuestButton;
    Ref<LayoutGroup> layoutGroup;
};

/// Offers a guest the full sign-in. Taps during a sign-in do nothing.
class UIUniversalLogin final : public BaseWindow<UIUniversalLoginData> {
public:
    void LoginGoogle();
    /// Makes a guest only when nobody is signed in: a new one would take the place of the player's account.
    void ContinueAsGuest();

protected:
    void Initialize() override;
    void OnEnabled() override { RebuildLayout(); }

private:
    Task<> SignInWithGoogle();
    Task<> SignInAsGuest();
    void GoHome();
    void RebuildLayout() const;

    Task<> signIn;
};

}  // namespace sw::TindraWeb3SDK
