/*
 * Shows and hides the cosmetics prepared on a character, keeps which ones are worn, and sends them
 * to other characters. Showing and hiding by type go through `Switch`, which finds the entry, lets
 * it apply itself and then saves the owner if asked. `isActive` is the state that is written and
 * read back, while a change without saving touches only what is on screen. A transfer sends copies
 * as pickups, and the receiver's entry is switched on by the arrival callback.
 */
#include "game_framework/model/entities/character_cosmetics.h"

#include "base/json_record.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game_framework/model/combat/pickup.h"

namespace sw::KVT {
namespace {

// The saved form of one entry, holding just its type and whether it is worn; the objects, textures
// and materials come from the scene.
struct SavedCosmetic {
    static void Describe(TypeBuilder<SavedCosmetic>& type) {
        type.Field("cosmetic", &SavedCosmetic::cosmetic);
        type.Field("isActive", &SavedCosmetic::isActive);
    }

    std::string cosmetic;
    bool isActive = false;
};

}  // namespace

void CosmeticItem::Describe(TypeBuilder<CosmeticItem>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("description", &CosmeticItem::description);
    builder.Field("icon", &CosmeticItem::icon);
    builder.Field("worldModel", &CosmeticItem::worldModel);
}

void CharacterCosmetics::TextureChange::Describe(TypeBuilder<TextureChange>& type) {
    type.Field("renderer", &TextureChange::renderer);
    type.Field("texture", &TextureChange::texture);
}

void CharacterCosmetics::MaterialChange::Describe(TypeBuilder<MaterialChange>& type) {
    type.Field("renderer", &MaterialChange::renderer);
    type.Field("material", &MaterialChange::material);
}

void CharacterCosmetics::Cosmetic::Describe(TypeBuilder<Cosmetic>& type) {
    type.Field("cosmetic", &Cosmetic::cosmetic);
    type.Field("objects", &Cosmetic::objects);
    type.Field("materialSwaps", &Cosmetic::materialSwaps);
    type.Field("textureSwaps", &Cosmetic::textureSwaps);
    type.Field("isActive", &Cosmetic::isActive);
}

void CharacterCosmetics::Cosmetic::Show(bool on, bool save) {
    // A preview with `save` false leaves the flag alone, so the next `Init` brings back the stored
    // state.
    if (save) isActive = on;
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(on);
    }
    if (!on) return;
    for (const TextureChange& change : textureSwaps) {
        if (change.renderer) change.renderer->OwnMaterial().texture = change.texture;
    }
    for (const MaterialChange& change : materialSwaps) {
        if (change.renderer) change.renderer->SetMaterial(change.material);
    }
}

void CharacterCosmetics::Describe(TypeBuilder<CharacterCosmetics>& type) {
    type.Base<EntityModule>();
    type.Field("cosmetics", &CharacterCosmetics::cosmetics);
    type.Action("ShowAndSave", &CharacterCosmetics::ShowAndSave);
    type.Action("ShowAndDoNotSave", &CharacterCosmetics::ShowAndDoNotSave);
    type.Action("HideAndSave", &CharacterCosmetics::HideAndSave);
    type.Action("HideAndDoNotSave", &CharacterCosmetics::HideAndDoNotSave);
    type.Action("HideAll", &CharacterCosmetics::HideAll);
}

void CharacterCosmetics::Initialize(Entity& entity) {
    // `Init` stores the flag and applies it but does not save the owner, so setting up a character
    // writes nothing by itself.
    for (Cosmetic& entry : cosmetics) entry.Init();
    CharacterEntityModule::Initialize(entity);
}

Json CharacterCosmetics::SerializeJSON() const {
    std::vector<SavedCosmetic> saved;
    // A worn entry of type "hat" becomes an element whose "cosmetic" is "hat" and whose "isActive"
    // is true, the two keys that `DeserializeJSON` looks for.
    for (const Cosmetic& entry : cosmetics) saved.push_back({entry.cosmetic.type, entry.isActive});
    return ToJson(saved);
}

void CharacterCosmetics::DeserializeJSON(const Json& node) {
    // With nothing saved, the states set in the scene stay.
    if (node.empty()) return;
    if (!node.is_array()) throw FormatError("The cosmetics are not a JSON array.");
    for (const Json& element : node) {
        if (!element.is_object()) continue;
        // A missing key gives a null value, which fails the type checks below, so one bad element
        // is skipped without losing the others.
        const Json id = element.value("cosmetic", Json());
        const Json active = element.value("isActive", Json());
        if (!id.is_string() || !active.is_boolean()) continue;
        // An entry that the save does not mention keeps its present flag; if the save repeats a
        // type, its last element wins.
        if (Cosmetic* entry = GetCosmetic(id.get<std::string>())) entry->isActive = active.get<bool>();
    }
    // Applied only after all flags are read, in list order, so an object or renderer that two worn
    // entries share ends up as the later one sets it.
    for (Cosmetic& entry : cosmetics) entry.Init();
}

CharacterCosmetics::Cosmetic* CharacterCosmetics::GetCosmetic(std::string_view type) {
    const auto found =
        std::ranges::find_if(cosmetics, [type](const Cosmetic& entry) { return entry.cosmetic.type == type; });
    return found == cosmetics.end() ? nullptr : &*found;
}

void CharacterCosmetics::Show(std::string_view type, bool save) {
    Switch(type, true, save);
}

void CharacterCosmetics::Hide(std::string_view type, bool save) {
    Switch(type, false, save);
}

void CharacterCosmetics::HideAll(bool save) {
    for (Cosmetic& entry : cosmetics) entry.Show(false, save);
    // One save after the loop covers all the entries.
    if (save) owner->Save();
}

void CharacterCosmetics::Switch(std::string_view type, bool on, bool save) {
    Cosmetic* entry = GetCosmetic(type);
    // An unknown type returns before the save, so it causes no write.
    if (!entry) return;
    entry->Show(on, save);
    if (save) owner->Save();
}

void CharacterCosmetics::TransferToCharacter(std::string_view type, Ref<BaseCharacter> targetCharacter,
                                             Action onAnimationCompleted) {
    // A copy of the text, because the arrival callback uses it after this call has returned, when
    // the caller's view may be gone.
    const std::string id(type);
    const Cosmetic* source = GetCosmetic(id);
    if (!source) throw ArgumentError(Format("{0} has no cosmetic \"{1}\".", owner->Object().name, id));
    const Ref<CharacterCosmetics> target = targetCharacter ? targetCharacter->cosmetics : nullptr;
    const Cosmetic* counterpart = target ? target->GetCosmetic(id) : nullptr;
    // The loop below uses the same index in both lists, so the receiver needs at least as many
    // pieces: three here need three or more there, and a fourth there gets no pickup.
    if (!counterpart || counterpart->objects.size() < source->objects.size()) {
        throw ArgumentError(Format("The receiver has no cosmetic \"{0}\" to match.", id));
    }
    // Looks the entry up again by its type on arrival and keeps no pointer into the receiver's
    // list. If the receiver's cosmetics are gone by then, `done` still runs.
    const Action arrived = [target, id, done = std::move(onAnimationCompleted)] {
        if (target) target->ShowAndSave(id);
        if (done) done();
    };
    ShowAndSave(id);
    if (!source->objects.empty()) {
        // The callback travels with the last piece in the list: of three, pieces 0 and 1 get an
        // empty action and piece 2 gets `arrived`, so the receiver is switched once.
        const std::size_t last = source->objects.size() - 1;
        for (std::size_t i = 0; i < source->objects.size(); ++i) {
            const Ref<SceneObject> piece = source->objects[i];
            SendPiece(piece, piece->Position(), targetCharacter, counterpart->objects[i],
                      i == last ? arrived : Action());
        }
    } else {
        // An entry without pieces, such as one that only swaps textures, is represented by the
        // item's world model, sent from right hand to right hand.
        const auto item = source->cosmetic.Data();
        if (!item || !item->worldModel) throw ArgumentError(Format("The cosmetic \"{0}\" has no world model.", id));
        SendPiece(item->worldModel, owner->PositionRightHand(), targetCharacter, targetCharacter->TransformRightHand(),
                  arrived);
    }
    // The copies travel on their own, so the worn pieces can be hidden while those are still on
    // their way.
    HideAndSave(id);
}

void CharacterCosmetics::SendPiece(Ref<SceneObject> piece, Vec3 from, Ref<BaseCharacter> receiver, Ref<SceneObject> to,
                                   Action arrived) {
    // Sending a copy leaves the worn piece or the template where it is. The copy is then
    // activated, as its source may be inactive.
    const Ref<SceneObject> model = piece->Copy();
    model->SetActive(true);
    const Ref<Pickup> pickup = PickupManager::SpawnGenericPickup(model, from, {});
    // The pickup holds the copy at its own centre, turned as the piece is in the world.
    model->SetLocalPosition({});
    model->SetRotation(piece->Rotation());
    pickup->SendToCharacter(std::move(receiver), std::move(to), std::move(arrived));
}

}  // namespace sw::KVT
