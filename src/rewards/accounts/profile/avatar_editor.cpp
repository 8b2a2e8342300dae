#include "rewards/accounts/profile/avatar_editor.h"

#include "rewards/accounts/profile/player_profile_manager.h"
#include "rewards/core/util/sprite_provider.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr float animationSeconds = 0.5f;

}  // namespace

void AvatarButton::Describe(TypeBuilder<AvatarButton>& type) {
    type.Base<Component>();
    type.Field("avatarImage", &AvatarButton::avatarImage);
    type.Field("frame", &AvatarButton::frame);
    type.Action("SetAvatar", &AvatarButton::SetAvatar);
}

void AvatarButton::OnEnabled() {
    const auto manager = PlayerProfileManager::Instance();
    if (manager) manager->AvatarUpdated.Subscribe(this, &AvatarButton::UpdateState);
}

void AvatarButton::OnDisabled() {
    const auto manager = PlayerProfileManager::Instance();
    if (manager) manager->AvatarUpdated.Unsubscribe(this, &AvatarButton::UpdateState);
}

void AvatarButton::Initialize(std::string avatarName) {
    Object().SetActive(false);
    id = std::move(avatarName);
    if (PlayerProfileManager::Instance()) return ProcessInit();
    PlayerProfileManager::InstanceCreated.Subscribe(this, &AvatarButton::ProcessInit);
}

void AvatarButton::ProcessInit() {
    PlayerProfileManager::InstanceCreated.Unsubscribe(this, &AvatarButton::ProcessInit);
    LoadAvatarImage();
    UpdateState(PlayerProfileManager::Instance()->GetPlayerAvatarName());
}

Task<> AvatarButton::LoadAvatarImage() {
    texture = co_await PlayerProfileManager::GetAvatarAsync(id);
    if (!texture) co_return Object().SetActive(false);
    avatarImage->texture = texture;
    UpdateState(PlayerProfileManager::Instance()->GetPlayerAvatarName());
}

void AvatarButton::UpdateState(const std::string& currentAvatar, const std::shared_ptr<Texture>&) {
    isUsed = currentAvatar == id;
    frame->color = isUsed ? SpriteProvider::GetColor("avatarUsed") : Colors::white;
}

void AvatarButton::SetAvatar() {
    if (const auto manager = PlayerProfileManager::Instance()) manager->SetPlayerAvatar(id, texture);
}

void AvatarEditor::Describe(TypeBuilder<AvatarEditor>& type) {
    type.Base<Component>();
    type.Field("panel", &AvatarEditor::panel);
    type.Field("content", &AvatarEditor::content);
    type.Action("Hide", &AvatarEditor::Hide);
}

void AvatarEditor::Show(std::function<void()> onHidden) {
    OnHidden = std::move(onHidden);
    if (!initialized) InitializeAvatars();
    AnimateShow();
}

void AvatarEditor::Hide() {
    if (!Object().IsActiveInHierarchy()) return;
    AnimateHide();
    if (const auto action = std::exchange(OnHidden, {})) action();
}

void AvatarEditor::InitializeAvatars() {
    const auto first = content->Children().empty() ? nullptr : content->Children()[0]->GetComponent<AvatarButton>();
    if (!first) return;

    cachedAvatars.clear();
    first->Object().SetActive(false);
    for (const std::string& name : PlayerProfileManager::GetAvailableAvatarNames()) {
        if (name.empty()) continue;
        const Ref<AvatarButton> tile = cachedAvatars.empty() ? first : CopyObjectOf(first, content);
        cachedAvatars.push_back(tile);
        tile->Initialize(name);
    }
    for (const Ref<AvatarButton>& tile : cachedAvatars) tile->Object().SetActive(true);
    initialized = true;
}

void AvatarEditor::AnimateShow() {
    // First, or a hide that is still playing would leave the editor at scale 0.
    sequence.Complete(TweenCallbacks::Skip);
    Object().SetLocalScale(Vec3(1));
    panel->SetLocalScale(Vec3(0));
    Object().SetActive(true);
    Animate(panel, 1, [this] { panel->SetLocalScale(Vec3(1)); });
}

void AvatarEditor::AnimateHide() {
    sequence.Complete(TweenCallbacks::Skip);
    Animate(&Object(), 0, [this] {
        panel->SetLocalScale(Vec3(0));
        Object().SetActive(false);
    });
}

void AvatarEditor::Animate(Ref<SceneObject> target, float toScale, std::function<void()> onComplete) {
    sequence = Tween::Sequence(this)
                   .Append(Tween::Scale(target, Vec3(toScale), animationSeconds))
                   .SetEase(Ease::OutQuad)
                   .OnComplete(std::move(onComplete));
}

}  // namespace sw::TindraWeb3SDK
