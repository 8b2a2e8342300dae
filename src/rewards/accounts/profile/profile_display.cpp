/*
 * Shows the player's name and picture, handles renaming with one step of undo, and plays particles
 * when a balance grows. UpdateData is the common entry for a refresh: it resets the rename
 * messages and the undo, then fills in the name and picture. A submitted name goes to the profile
 * manager, and its answer decides what the field and the messages show. The last settled name is
 * kept apart from the field's text, which may differ while the player types.
 */
#include "rewards/accounts/profile/profile_display.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/format.h"
#include "base/random.h"
#include "base/rounding.h"
#include "engine/particles/particle_emitter.h"
#include "rewards/accounts/balance/ui_currency_balance_display.h"
#include "rewards/accounts/profile/player_profile_manager.h"

namespace sw::TindraWeb3SDK {
namespace {

// Caps a burst: a gain of 12 gives 12 particles, a gain of 1000 gives 50.
constexpr std::int64_t mostParticles = 50;

// Packs the first eight bytes of the digest into a number, the first byte highest: 0x01 then 0x02
// becomes 0x0102. The same text gives the same number in every run, which std::hash does not
// promise.
std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 0;
    // The bytes must be unsigned; a negative char would be sign-extended and overwrite the higher
    // bits.
    for (const unsigned char byte : Sha256(text).substr(0, sizeof hash)) hash = hash << 8 | byte;
    return hash;
}

}  // namespace

void CurrencyParticles::Describe(TypeBuilder<CurrencyParticles>& type) {
    type.Base<Component>();
    type.Field("id", &CurrencyParticles::id);
    type.Field("particles", &CurrencyParticles::particles);
}

void CurrencyParticles::UpdateCurrencyWithAnimation(int oldAmount, int newAmount, Vec3 startPosition, bool animate,
                                                    const std::function<void()>& callback) {
    if (!animate || oldAmount == newAmount) {
        if (callback) callback();
        return;
    }
    // Widened before subtracting, as the difference of two ints may not fit one: from -2000000000
    // to 2000000000 is 4000000000.
    const std::int64_t gain = std::int64_t{newAmount} - oldAmount;
    // A loss plays nothing.
    if (gain < 0 || !particles) return;
    particles->Object().SetPosition(startPosition);
    particles->Object().SetRotation(Quat());
    // The gain is at least 1 here, and the cap is applied before the cast, so the count lies
    // between 1 and 50.
    particles->SetBurst(0, {.count = static_cast<int>(std::min(gain, mostParticles))});
    particles->Play();
}

void ProfileDisplay::Describe(TypeBuilder<ProfileDisplay>& type) {
    type.Base<Component>();
    type.Field("useWindowTitle", &ProfileDisplay::useWindowTitle);
    type.Field("windowTitlePanel", &ProfileDisplay::windowTitlePanel);
    type.Field("userPanel", &ProfileDisplay::userPanel);
    type.Field("usernameInputField", &ProfileDisplay::usernameInputField);
    type.Field("greetingStart", &ProfileDisplay::greetingStart);
    type.Field("greetingEnd", &ProfileDisplay::greetingEnd);
    type.Field("renameHint", &ProfileDisplay::renameHint);
    type.Field("renameError", &ProfileDisplay::renameError);
    type.Field("renameDone", &ProfileDisplay::renameDone);
    type.Field("avatar", &ProfileDisplay::avatar);
    type.Field("currencies", &ProfileDisplay::currencies);
    type.Field("nameFormat", &ProfileDisplay::nameFormat);
    type.Field("profileSprites", &ProfileDisplay::profileSprites);
    type.Field("profileImage", &ProfileDisplay::profileImage);
    type.Action("RestoreUsername", &ProfileDisplay::RestoreUsername);
}

void ProfileDisplay::OnEnabled() {
    const auto manager = PlayerProfileManager::Instance();
    if (!manager) return;
    manager->AvatarUpdated.Subscribe(this, &ProfileDisplay::OnAvatarUpdated);
    // Catches up with changes made while this was disabled.
    UpdateData();
}

void ProfileDisplay::OnDisabled() {
    // Removes every listener of the field, not just this one. UpdateUsername subscribes again at
    // the next refresh.
    if (usernameInputField) usernameInputField->onSubmit.Clear();
    const auto manager = PlayerProfileManager::Instance();
    if (!manager) return;
    manager->AvatarUpdated.Unsubscribe(this, &ProfileDisplay::OnAvatarUpdated);
    PlayerProfileManager::SaveProfile();
}

// Sets only the flag once the manager exists; the fields are filled by the next UpdateData.
void ProfileDisplay::Initialize() {
    PlayerProfileManager::InstanceCreated.Unsubscribe(this, &ProfileDisplay::Initialize);
    if (PlayerProfileManager::Instance()) {
        isInitialized = true;
    } else {
        PlayerProfileManager::InstanceCreated.Subscribe(this, &ProfileDisplay::Initialize);
    }
}

void ProfileDisplay::UpdateData() {
    if (!isInitialized) Initialize();
    // The manager is still missing. The steps below use it without a check, so they must not be
    // reached.
    if (!isInitialized) return;
    if (windowTitlePanel) windowTitlePanel->SetActive(useWindowTitle);
    if (userPanel) userPanel->SetActive(!useWindowTitle);
    ShowRenameOutcome(std::nullopt);
    // A refresh ends the chance to undo the last rename.
    previousName.clear();
    UpdateUsername();
    if (profileImage) {
        SetClientProfilePic();
    } else {
        LoadAvatar();
    }
}

Task<> ProfileDisplay::UpdateUsername() {
    if (!usernameInputField) co_return;
    // Typing stops where a name would be refused. One that the platform holds from before may be longer, and is
    // shown whole.
    usernameInputField->SetCharacterLimit(PlayerProfileManager::Instance()->MaxUsernameCharCount());
    // A refresh can happen many times; without this, one submit would send the rename several
    // times.
    usernameInputField->onSubmit.Unsubscribe(this, &ProfileDisplay::OnSubmit);
    usernameInputField->onSubmit.Subscribe(this, &ProfileDisplay::OnSubmit);
    username = co_await PlayerProfileManager::Instance()->GetPlayerUsernameAsync();
    // A name edited inside its greeting would be saved with the greeting's words.
    const std::size_t slot = nameFormat.find("{0}");
    // "Hi, {0}!" is split into "Hi, " and "!", skipping the three characters of the slot. Without
    // a slot the whole format stands before the name and nothing after it.
    if (greetingStart) greetingStart->SetText(nameFormat.substr(0, slot));
    if (greetingEnd) greetingEnd->SetText(slot == std::string::npos ? "" : nameFormat.substr(slot + 3));
    SetUsernameDirectly(ShownName());
}

// Does one of two things. Text that differs from the shown name is discarded; if the field is
// untouched and a previous name is known, the last rename is undone through the manager.
void ProfileDisplay::RestoreUsername() {
    const bool typed = usernameInputField && usernameInputField->GetText() != ShownName();
    if (typed || previousName.empty()) {
        SetUsernameDirectly(ShownName());
        ShowRenameOutcome(std::nullopt);
        return;
    }
    // An error from an earlier try would otherwise stay visible while this one is under way.
    if (renameError) renameError->SetActive(false);
    Rename(previousName, false);
}

// The name is already settled with the manager, so nothing is sent.
void ProfileDisplay::ShowSettledName(const std::string& name) {
    username = name;
    SetUsernameDirectly(ShownName());
    ShowRenameOutcome(std::nullopt);
}

// Without a value the hint shows, with false the error, with true the confirmation. The
// comparisons are spelled out because an empty optional equals neither value, while a bare test
// would only tell whether one is present.
void ProfileDisplay::ShowRenameOutcome(std::optional<bool> saved) {
    if (renameError) renameError->SetActive(saved == false);
    if (renameDone) renameDone->SetActive(saved == true);
    if (renameHint) renameHint->SetActive(!saved.has_value());
}

void ProfileDisplay::OnSubmit(const std::string& val) {
    Rename(val, true);
}

void ProfileDisplay::Rename(const std::string& name, bool undoable) {
    // A refused undo can be tried again; a saved one leaves nothing to undo.
    const auto showOutcome = [this, undoable](bool success, const std::string& taken) {
        if (success && !undoable) previousName.clear();
        // Must come before username is overwritten. Going from "Koala" to "Wombat" keeps "Koala"
        // for the undo; submitting "Wombat" again changes nothing, so "Koala" stays.
        if (success && undoable && taken != username) previousName = username;
        if (success) username = taken;
        // After a refusal username is unchanged, so this puts the old name back in place of the
        // typed one.
        SetUsernameDirectly(username);
        ShowRenameOutcome(success);
    };
    // An undo passes previousName by reference and the callback clears it; the manager's method
    // takes the name by value and so works on its own copy.
    PlayerProfileManager::Instance()->SetPlayerNickname(name, WhileAlive(this, showOutcome));
}

void ProfileDisplay::SetUsernameDirectly(const std::string& newUsername) {
    if (usernameInputField) usernameInputField->SetTextWithoutNotify(newUsername);
}

Task<> ProfileDisplay::LoadAvatar() {
    UpdateAvatar({}, co_await PlayerProfileManager::Instance()->GetPlayerAvatarAsync());
}

void ProfileDisplay::UpdateAvatar(const std::string&, const std::shared_ptr<Texture>& texture) {
    if (avatar) avatar->texture = texture;
}

void ProfileDisplay::OnAvatarUpdated(const std::string& avatarNameKey, const std::shared_ptr<Texture>& texture) {
    UpdateAvatar(avatarNameKey, texture);
    // Choosing an avatar replaces the message of an earlier rename with the hint.
    ShowRenameOutcome(std::nullopt);
}

void ProfileDisplay::SetClientProfilePic() {
    if (username.empty() || profileSprites.empty()) return;
    // The name seeds the generator, so a name keeps its sprite while the list stays the same.
    // Adding, removing or reordering sprites can change the pictures of existing players.
    const int index = RandomGenerator(StableHash(username)).Range(0, static_cast<int>(profileSprites.size()));
    profileImage->SetSprite(profileSprites[index]);
}

void ProfileDisplay::RefreshSats(double amount, Vec3 fromPosition) {
    // The current balance counts as the amount before the gain; it is only read here, not changed.
    const double old = CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::SATS);
    ShowGainAnimation(CurrencyIdText(CurrencyId::SATS), old, old + amount, fromPosition);
}

void ProfileDisplay::ShowGainAnimation(const std::string& currencyId, double oldAmount, double newAmount,
                                       Vec3 fromPosition) {
    for (const Ref<UICurrencyBalanceDisplay>& display : currencies) {
        const auto particles = display ? display->GetComponent<CurrencyParticles>() : nullptr;
        // Displays that are unset, lack particles or belong to another currency are passed over.
        // The first match plays and ends the search.
        if (!particles || particles->id != currencyId) continue;
        // Whole units decide: from 10.2 to 10.9 both round down to 10 and no particles play, while
        // from 10.9 to 11.1 one does.
        return particles->UpdateCurrencyWithAnimation(FloorToInt(static_cast<float>(oldAmount)),
                                                      FloorToInt(static_cast<float>(newAmount)), fromPosition, true);
    }
}

}  // namespace sw::TindraWeb3SDK
