#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/ui/image.h"

namespace sw::TindraWeb3SDK {

/// A tile of the avatar editor. Its frame marks the avatar in use.
class AvatarButton final : public Component {
public:
    static void Describe(TypeBuilder<AvatarButton>& type);

    /// Leaves the tile inactive.
    void Initialize(std::string avatarName);
    /// Makes it the player's.
    void SetAvatar();
    bool IsUsed() const { return isUsed; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ProcessInit();
    Task<> LoadAvatarImage();
    void UpdateState(const std::string& currentAvatar, const std::shared_ptr<Texture>& = {});

    Ref<RawImage> avatarImage;
    Ref<Image> frame;
    std::string id;
    bool isUsed = false;
    std::shared_ptr<Texture> texture;
};

/// A pop-up with a tile for each avatar. It hides itself when it starts, so it must be saved active.
class AvatarEditor final : public Component {
public:
    static void Describe(TypeBuilder<AvatarEditor>& type);

    /// `onHidden` runs once, when the editor begins to hide.
    void Show(std::function<void()> onHidden = {});
    void Hide();

protected:
    void OnStarted() override { Object().SetActive(false); }

private:
    void InitializeAvatars();
    void AnimateShow();
    void AnimateHide();
    void Animate(Ref<SceneObject> target, float toScale, std::function<void()> onComplete);

    Ref<SceneObject> panel;
    /// Its first child is the first tile, of which the others are copies.
    Ref<SceneObject> content;
    std::vector<Ref<AvatarButton>> cachedAvatars;
    bool initialized = false;
    std::function<void()> OnHidden;
    Tween sequence;
};

}  // namespace sw::TindraWeb3SDK
