#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"

namespace sw {
class ParticleEmitter;
}

namespace sw::TindraWeb3SDK {

class UICurrencyBalanceDisplay;

/// Goes on the object of a balance display, and shows a gain flying in from where it was won.
class CurrencyParticles final : public Component {
public:
    static void Describe(TypeBuilder<CurrencyParticles>& type);

    /// `callback` runs only when no animation was asked for or the amounts are equal.
    void UpdateCurrencyWithAnimation(int oldAmount, int newAmount, Vec3 startPosition, bool animate,
                                     const std::function<void()>& callback = {});

    /// The currency's.
    std::string id;
    Ref<ParticleEmitter> particles;
};

/// A window's header: the avatar, a greeting around the name, which the player can edit, and balances. The field holds
/// the bare name; the greeting's words before and after it are texts of their own.
/// It asks for the user when enabled, so keep it inactive until someone is signed in.
class ProfileDisplay final : public Component {
public:
    static void Describe(TypeBuilder<ProfileDisplay>& type);

    void Initialize();
    void UpdateData();
    Task<> UpdateUsername();
    Task<> LoadAvatar();
    /// The same name always gets the same picture.
    void SetClientProfilePic();
    /// Without the greeting.
    void SetUsernameDirectly(const std::string& newUsername);
    /// Undo: typing that was not saved gives way to the saved name; after a save, the name before it is saved again.
    void RestoreUsername();
    /// A name that the profile manager settled on without a save of the field, such as the random or server name.
    void ShowSettledName(const std::string& name);

    // These only play the gain; the balances follow the currency manager.
    void RefreshSats(double amount, Vec3 fromPosition);
    void ShowGainAnimation(const std::string& currencyId, double oldAmount, double newAmount, Vec3 fromPosition);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSubmit(const std::string& val);
    /// `undoable`: the name it replaces is kept for `RestoreUsername`.
    void Rename(const std::string& name, bool undoable);
    std::string ShownName() const { return username.empty() ? "Player" : username; }
    void UpdateAvatar(const std::string& avatarNameKey, const std::shared_ptr<Texture>& texture);
    /// The outcome of the last rename in place of the hint, or with none the hint.
    void ShowRenameOutcome(std::optional<bool> saved);
    /// A chosen avatar: the outcome of an earlier rename is no longer news.
    void OnAvatarUpdated(const std::string& avatarNameKey, const std::shared_ptr<Texture>& texture);

    bool useWindowTitle = false;
    Ref<SceneObject> windowTitlePanel;
    Ref<SceneObject> userPanel;
    Ref<TextInput> usernameInputField;
    // The greeting's words before and after the name.
    Ref<Text> greetingStart;
    Ref<Text> greetingEnd;
    /// How to rename, shown while no outcome is.
    Ref<SceneObject> renameHint;
    /// Shown after a name that was not taken.
    Ref<SceneObject> renameError;
    /// Shown after a name that was saved.
    Ref<SceneObject> renameDone;
    Ref<RawImage> avatar;
    std::vector<Ref<UICurrencyBalanceDisplay>> currencies;
    std::string nameFormat = "Hi, {0}!";
    std::vector<std::shared_ptr<Sprite>> profileSprites;
    /// With it, one of `profileSprites` is shown in place of the avatar.
    Ref<Image> profileImage;
    std::string username;
    /// The name before the last save, while that save can be undone.
    std::string previousName;
    bool isInitialized = false;
};

}  // namespace sw::TindraWeb3SDK
