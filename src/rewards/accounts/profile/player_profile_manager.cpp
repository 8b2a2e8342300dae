/*
 * Keeps one player's public name and avatar, and tells others when the avatar changes. A name is
 * looked for with the platform first, then in the device's preferences, and drawn at random when
 * both are empty. A typed name takes the opposite way: it passes the checks, goes to the platform
 * and is stored only after acceptance. Avatar lookups and choices share one cached texture, which
 * a choice replaces before the event is raised.
 */
#include "rewards/accounts/profile/player_profile_manager.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/storage/preferences.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/profile/nicknames.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/image_downloader.h"
#include "rewards/core/util/sprite_provider.h"

namespace sw::TindraWeb3SDK {
namespace {

// Names and avatars already saved on devices are found by these keys, so changing either string
// loses them.
constexpr auto nicknameKey = "PlayerNickname";
constexpr auto avatarKey = "PlayerAvatar";
constexpr auto defaultAvatarId = "default";
constexpr auto greeting = "Hi,";

// An empty result stands both for no user and for a user without a name, so callers need only one
// test.
Task<std::string> PlatformUsername() {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    co_return user ? user->username : "";
}

// Both copies must agree, because the next lookup asks the provider before the preferences.
void StoreAcceptedName(const std::string& name) {
    Preferences::SetString(nicknameKey, name);
    // The provider answers from its stored user for a while, which would bring the old name back.
    if (std::optional<User> user = UniversalLoginProvider::CurrentUser()) {
        user->username = name;
        UniversalLoginProvider::SetCurrentUser(*user);
    }
}

std::shared_ptr<Texture> TextureOf(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? sprite->ToTexture() : nullptr;
}

// Gives null for a failed response and for a body that cannot be decoded. Only the decoding is
// inside the try block, so an exception from the request itself reaches the caller.
Task<std::shared_ptr<Texture>> DownloadTexture(std::string url) {
    const HttpResponse response = co_await Http::Send({.url = url, .maxResponseBytes = PictureBudget::maxFileBytes});
    try {
        co_return response.Succeeded() ? PictureBudget::Decode(response.body) : nullptr;
    } catch (const FormatError& error) {
        EngineLog::Warning(Format("The profile picture cannot be shown: {0}", error));
        co_return nullptr;
    }
}

}  // namespace

void PlayerProfileManager::Describe(TypeBuilder<PlayerProfileManager>& type) {
    type.Base<Component>();
    type.Field("defaultAvatar", &PlayerProfileManager::defaultAvatar);
    type.Field("maxUsernameCharCount", &PlayerProfileManager::maxUsernameCharCount);
}

// A second instance destroys its own object and raises nothing, so the first stays in charge. The
// instance is set before the event because subscribers read it in their handlers.
void PlayerProfileManager::OnCreated() {
    if (instance) return Object().Destroy();
    instance = this;
    InstanceCreated.Raise();
}

// Both quitting and destruction lead here, so it has to bear running twice.
void PlayerProfileManager::Deinitialize() {
    SaveProfile();
    isInitialized = false;
}

void PlayerProfileManager::SaveProfile() {
    Preferences::Save();
}

std::string PlayerProfileManager::GetPlayerId() {
    const std::optional<User>& user = UserAPI::CurrentUser();
    return user ? user->id : "";
}

std::string PlayerProfileManager::PlayerNickname() {
    return Preferences::GetString(nicknameKey);
}

Task<std::string> PlayerProfileManager::GetPlayerUsernameAsync() {
    if (std::string username = co_await PlatformUsername(); !username.empty()) co_return username;
    if (PlayerNickname().empty()) {
        EngineLog::Info("Choosing random nickname");
        // The draw is stored before it is offered to the platform, so the line below has a name to
        // return whatever the platform answers.
        SetPlayerNickname(GenerateRandomNickname());
    }
    co_return PlayerNickname();
}

Task<> PlayerProfileManager::SetPlayerNickname(std::string nickname, Callback callback) {
    const std::string name = Replace(nickname, greeting, "");
    // Both forms are checked. With a limit of 30, "Hi," and 28 more characters make 31 and are
    // refused, though the rest alone would fit. Checking the second form catches a name that is
    // empty once the greeting is gone. A refused name is never sent.
    const bool isTaken = IsAcceptable(nickname) && IsAcceptable(name) && co_await UserAPI::UpdateUsername(name);
    if (isTaken) StoreAcceptedName(name);
    // After a refusal this hands back the name stored before, so the caller can show it again.
    if (callback) callback(isTaken, PlayerNickname());
}

bool PlayerProfileManager::IsAcceptable(std::string_view nickname) const {
    // The length is unsigned and the limit signed; a plain comparison would turn a negative limit
    // into a huge one.
    return !nickname.empty() && std::cmp_less_equal(Utf8Length(nickname), maxUsernameCharCount) &&
           VerifyUsername(nickname);
}

Task<> PlayerProfileManager::SetRandomPlayerNickname(Callback callback) {
    if (const std::string username = co_await PlatformUsername(); !username.empty()) {
        Preferences::SetString(nicknameKey, username);
    } else {
        if (PlayerNickname().empty()) GenerateRandomNickname();
        UserAPI::UpdateUsername(PlayerNickname());
    }
    if (callback) callback(true, PlayerNickname());
}

// Replaces the stored name without asking, so the callers here first make sure that there is none.
std::string PlayerProfileManager::GenerateRandomNickname() {
    Preferences::SetString(nicknameKey, DrawNickname(maxUsernameCharCount));
    return PlayerNickname();
}

bool PlayerProfileManager::VerifyUsername(std::string_view newUsername) {
    return !ContainsOffensiveWord(newUsername);
}

const std::string& PlayerProfileManager::GetPlayerAvatarName() {
    // Empty means not read yet. That works because SetPlayerAvatar refuses an empty id.
    if (playerAvatarNameKey.empty()) playerAvatarNameKey = Preferences::GetString(avatarKey, defaultAvatarId);
    return playerAvatarNameKey;
}

std::vector<std::string> PlayerProfileManager::GetAvailableAvatarNames() {
    std::vector<std::string> names;
    for (const IconData& avatar : SpriteProvider::GetAllAvatars()) names.push_back(avatar.id);
    return names;
}

Task<std::shared_ptr<Texture>> PlayerProfileManager::GetPlayerAvatarAsync() {
    if (cachedTexture) co_return cachedTexture;

    // A choice that the player makes during a download stays.
    if (const std::optional<User> user = UserAPI::CurrentUser(); user && !user->profileImage.empty()) {
        const auto picture = co_await ImageDownloader::DownloadIconImage(user->profileImage);
        if (picture && !cachedTexture) cachedTexture = picture->texture;
        co_return cachedTexture;
    }
    const std::shared_ptr<Texture> texture = co_await GetAvatarAsync(GetPlayerAvatarName());
    if (!cachedTexture) cachedTexture = texture;
    // The default picture is not cached, so the next call tries the chosen avatar again.
    co_return cachedTexture ? cachedTexture : TextureOf(defaultAvatar);
}

Task<std::shared_ptr<Texture>> PlayerProfileManager::GetAvatarAsync(std::string id) {
    // The text is looked for anywhere in the id, so a sprite's id must not contain it.
    if (id.contains("http")) co_return co_await DownloadTexture(id);
    co_return TextureOf(SpriteProvider::GetAvatarSprite(id));
}

void PlayerProfileManager::SetPlayerAvatar(std::string avatarNameKey, std::shared_ptr<Texture> texture,
                                           const Callback& callback) {
    if (avatarNameKey.empty()) {
        if (callback) callback(false, "");
        return;
    }
    // All state changes before the callback and the event, so a listener that asks for the avatar
    // gets the new one.
    playerAvatarNameKey = avatarNameKey;
    cachedTexture = texture;
    Preferences::SetString(avatarKey, avatarNameKey);
    if (callback) callback(true, avatarNameKey);
    AvatarUpdated.Raise(avatarNameKey, texture);
}

}  // namespace sw::TindraWeb3SDK
