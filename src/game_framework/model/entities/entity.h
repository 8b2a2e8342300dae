#pragma once

#include <string>
#include <vector>

#include "game_framework/core/data/definitions.h"

namespace sw::KVT {

class Entity;

/// A piece of an entity's state. Whatever implements it is a component.
///
/// `DeserializeJSON` should restore all that it can read and then throw `FormatError` for the rest, which the entity
/// reports under the name of its record.
class IEntityModule : public IJsonSerializable {
public:
    virtual Ref<Entity> GetOwner() const = 0;
    /// The name of its entry in the entity's record.
    virtual std::string SaveKey() const = 0;
    /// Runs before the record is loaded, so it must not save.
    virtual void Initialize(Entity& entity) = 0;
};

class EntityModule : public Component, public IEntityModule {
public:
    static void Describe(TypeBuilder<EntityModule>& type);

    Ref<Entity> GetOwner() const override { return _owner; }
    /// The object's name, so renaming the object loses the save.
    std::string SaveKey() const override;
    void Initialize(Entity& entity) override;
    /// A module whose JSON has no children is left out of the record.
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json&) override {}

private:
    Ref<Entity> _owner;
};

/// Carries modules, and stores them all as one JSON object under "<type>.saveData". It saves only when asked.
class Entity : public BaseComponentType, public ISaveLoad {
public:
    static void Describe(TypeBuilder<Entity>& builder);

    Json SerializeJSON() const override;
    /// An entry that cannot be read is reported, and the others are still restored.
    void DeserializeJSON(const Json& node) override;
    void Save() override;
    void Load() override;

    /// Where items fly from and to.
    virtual Ref<SceneObject> TransferAnimationTransform() const;

    /// Registers `module`; without one, the first on this object or below it, else a new one. Call it in `OnCreated`,
    /// before the base's. Logs an error and gives an absent handle when none can be made.
    template <class T>
    Ref<T> InitializeModule(Ref<T> module) {
        if (!module) module = Object().GetComponentInChildren<T>();
        if (!module && !TypeOf<T>().IsAbstract()) module = Object().AddComponent<T>();
        Register(module, TypeOf<T>());
        return module;
    }

    /// For authoring tools only.
    bool useAutomaticType = false;
    std::vector<Ref<IEntityModule>> entityModules;

protected:
    void OnCreated() override { Load(); }

private:
    void Register(Ref<IEntityModule> module, const Type& kind);

    /// Whether the store holds state of ours, which an empty record must then replace.
    bool hasStoredState = false;
    bool isLoading = false;
    bool saveAfterLoading = false;
};

}  // namespace sw::KVT
