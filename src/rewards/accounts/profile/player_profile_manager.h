#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// The player's public name and avatar. An avatar's id is one of the sprite provider's, or a picture's address.
class PlayerProfileManager final : public Component {
public:
    /// With the name, or the avatar's id, that holds afterwards. Wrap it in `WhileAlive`.
    using Callback = std::function<void(bool success, const std::string& name)>;

    static void Describe(TypeBuilder<PlayerProfileManager>& type);
    static Ref<PlayerProfileManager> Instance() { return instance; }
    static inline Event<> InstanceCreated;
    Event<const std::string&, const std::shared_ptr<Texture>&> AvatarUpdated;

    void Initialize() { isInitialized = true; }
    void Deinitialize();
    bool IsInitialized() const { return isInitialized; }
    static void SaveProfile();
    static std::string GetPlayerId();

    /// The one stored on this device.
    static std::string PlayerNickname();
    /// The platform's name, else the stored one, else a new random one.
    Task<std::string> GetPlayerUsernameAsync();
    /// Stores the name once the platform has taken it. A greeting's "Hi," is left out.
    Task<> SetPlayerNickname(std::string nickname, Callback callback = {});
    /// Draws a name only if neither the platform nor the device has one.
    Task<> SetRandomPlayerNickname(Callback callback = {});
    /// Also stores it. It fits the length that a chosen name may have.
    std::string GenerateRandomNickname();
    static bool VerifyUsername(std::string_view newUsername);
    /// The longest name that is taken, in characters.
    int MaxUsernameCharCount() const { return maxUsernameCharCount; }

    const std::string& GetPlayerAvatarName();
    static std::vector<std::string> GetAvailableAvatarNames();
    const std::shared_ptr<Texture>& GetCachedAvatarTexture() const { return cachedTexture; }
    const std::shared_ptr<Sprite>& GetFalloutAvatarImage() const { return defaultAvatar; }
    // Either may give null.
    Task<std::shared_ptr<Texture>> GetPlayerAvatarAsync();
    static Task<std::shared_ptr<Texture>> GetAvatarAsync(std::string id);
    void SetPlayerAvatar(std::string avatarNameKey, std::shared_ptr<Texture> texture, const Callback& callback = {});

protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }
    void OnDestroyed() override { Deinitialize(); }
    void OnQuit() override { Deinitialize(); }

private:
    bool IsAcceptable(std::string_view nickname) const;

    static inline Ref<PlayerProfileManager> instance;
    std::shared_ptr<Sprite> defaultAvatar;
    int maxUsernameCharCount = 30;
    bool isInitialized = false;
    std::string playerAvatarNameKey;
    std::shared_ptr<Texture> cachedTexture;
};

}  // namespace sw::TindraWeb3SDK
