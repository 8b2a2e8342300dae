#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_framework/model/entities/base_character.h"

namespace sw {
class Material;
class Renderer;
class Sprite;
class Texture;
}  // namespace sw

namespace sw::KVT {

/// Something that a character can wear. Its `name` is the one that screens show.
class CosmeticItem : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<CosmeticItem>& builder);

    std::string description;
    std::shared_ptr<Sprite> icon;
    /// A template of the item standing alone.
    Ref<SceneObject> worldModel;
};

class CosmeticItemReference : public BaseScriptableTypeReference<CosmeticItem> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

class CosmeticItemDatabase : public BaseScriptableTypeDatabase<CosmeticItem> {};

/// The cosmetics that are prepared on a character: pieces that are shown while one is worn, and textures and
/// materials that it puts on renderers. It saves which are worn, and can hand one over to another character, whose
/// own entry for it then shows.
class CharacterCosmetics : public CharacterEntityModule {
public:
    using Action = std::function<void()>;

    struct TextureChange {
        static void Describe(TypeBuilder<TextureChange>& type);

        Ref<Renderer> renderer;
        std::shared_ptr<Texture> texture;
    };

    struct MaterialChange {
        static void Describe(TypeBuilder<MaterialChange>& type);

        Ref<Renderer> renderer;
        std::shared_ptr<Material> material;
    };

    struct Cosmetic {
        static void Describe(TypeBuilder<Cosmetic>& type);

        virtual ~Cosmetic() = default;
        /// Applies `isActive`.
        virtual void Init() { Show(isActive, true); }
        /// Only a saving change moves `isActive`. Taking it off leaves the swapped textures and materials.
        virtual void Show(bool on, bool save);

        CosmeticItemReference cosmetic;
        std::vector<Ref<SceneObject>> objects;
        std::vector<MaterialChange> materialSwaps;
        std::vector<TextureChange> textureSwaps;
        bool isActive = false;
    };

    static void Describe(TypeBuilder<CharacterCosmetics>& type);

    std::string SaveKey() const override { return "cosmetics"; }
    /// Applies the states set in the scene.
    void Initialize(Entity& entity) override;
    /// One element for each entry, so the key is written even when nothing was ever switched.
    Json SerializeJSON() const override;
    /// Elements that lack a key or name no entry are skipped.
    void DeserializeJSON(const Json& node) override;

    /// The first entry for it; null when there is none.
    virtual Cosmetic* GetCosmetic(std::string_view type);
    /// Shows it here at once, then sends copies of its pieces, or without any its model, to the target as generic
    /// pickups; the target's own entry for it shows when the last one arrives. Hides it here at once. Throws
    /// `ArgumentError` when the target has no entry for it with as many pieces, and `InvalidOperationError` when the
    /// scene has no pickup manager.
    virtual void TransferToCharacter(std::string_view type, Ref<BaseCharacter> targetCharacter,
                                     Action onAnimationCompleted);
    void ShowAndSave(std::string_view type) { Show(type, true); }
    void ShowAndDoNotSave(std::string_view type) { Show(type, false); }
    void Show(const CosmeticItemReference& reference, bool save) { Show(reference.type, save); }
    /// Does nothing for a type that no entry has.
    virtual void Show(std::string_view type, bool save);
    void HideAndSave(std::string_view type) { Hide(type, true); }
    void HideAndDoNotSave(std::string_view type) { Hide(type, false); }
    void Hide(const CosmeticItemReference& reference, bool save) { Hide(reference.type, save); }
    virtual void Hide(std::string_view type, bool save);
    virtual void HideAll(bool save);

    std::vector<Cosmetic> cosmetics;

private:
    void Switch(std::string_view type, bool on, bool save);
    /// Sends a copy of `piece` from `from` to `to` on `receiver` as a generic pickup, which removes itself on arrival.
    void SendPiece(Ref<SceneObject> piece, Vec3 from, Ref<BaseCharacter> receiver, Ref<SceneObject> to, Action arrived);
};

}  // namespace sw::KVT
