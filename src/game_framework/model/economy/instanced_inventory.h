#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/format.h"
#include "base/ordered_map.h"
#include "engine/log/engine_log.h"
#include "game_framework/core/data/registries.h"
#include "game_framework/model/entities/entity.h"
#include "game_framework/model/world/visualiser_data.h"

namespace sw::KVT {

/// Holds separate instances of definitions, where the stacked inventory counts amounts: each is a runtime copy of a
/// registered definition that carries its own drawing position. Instances are grouped by id, oldest first, limited
/// per id and in all, and drawn each frame with one instanced draw per id.
///
/// Never saved: what it holds is gone after a restart. Every id that can be held must be registered in the database
/// before `Initialize`, or it cannot be drawn. `Scriptable` is a `BaseVisualizedScriptableType`; `Database` its
/// registry. The concrete kind says how each definition is drawn.
template <class Scriptable, class Database>
class BaseScriptableTypeInstancedInventoryEntityModule : public EntityModule {
public:
    using Item = std::shared_ptr<Scriptable>;
    using Items = std::vector<Item>;
    using Callback = std::function<void()>;

    static void Describe(TypeBuilder<BaseScriptableTypeInstancedInventoryEntityModule>& type) {
        type.template Base<EntityModule>();
        type.Field("_database", &BaseScriptableTypeInstancedInventoryEntityModule::_database);
        type.Field("_totalItemLimit", &BaseScriptableTypeInstancedInventoryEntityModule::_totalItemLimit);
        type.Action("DebugContents", &BaseScriptableTypeInstancedInventoryEntityModule::DebugContents);
    }

    std::string SaveKey() const override { return "baseInventory"; }
    /// Empty, so that the entity's record leaves this module out.
    Json SerializeJSON() const override { return Json::object(); }
    void DeserializeJSON(const Json&) override {}

    /// Prepares the drawing of every registered definition, then loads the owner again.
    void Initialize(Entity& entity) override {
        if (const Ref<Database> registry = database()) {
            for (const Item& definition : registry->list) {
                if (definition) meshData[definition->type] = CreateMeshData(*definition);
            }
        }
        EntityModule::Initialize(entity);
        entity.Load();
    }

    int TotalItems() const {
        int total = 0;
        for (const auto& [id, items] : contents) total += static_cast<int>(items.size());
        return total;
    }
    int TotalItemLimit() const { return _totalItemLimit; }
    bool IsFull() const { return _totalItemLimit > 0 && TotalItems() >= _totalItemLimit; }

    /// How many of `amount` new instances of `type` would be accepted.
    virtual int GetMaximumAdd(const std::string& type, int amount, bool allowOverflow = false) {
        if (!allowOverflow && _totalItemLimit > 0 && amount + TotalItems() > _totalItemLimit) {
            amount = std::max(_totalItemLimit - TotalItems(), 0);
        }
        if (amount <= 0) return 0;
        const int held = GetAmount(type);
        const int limit = GetLimit(type);
        if (limit > 0 && held + amount > limit && !allowOverflow) return std::max(limit - held, 0);
        return amount;
    }

    /// With which mesh and materials a definition is drawn.
    virtual VisualiserData::MeshData CreateMeshData(const Scriptable& type) = 0;

    /// Creates the accepted share of `amount` copies of the registered definition `type`.
    Items _Create(const std::string& type, int amount, bool allowOverflow = false) {
        const int accepted = GetMaximumAdd(type, amount, allowOverflow);
        if (accepted == 0) return {};
        const Ref<Database> registry = database();
        if (!registry) throw InvalidOperationError(Format("No registry gives instances of \"{0}\".", type));
        Items created;
        Items& held = contents[type];
        for (int i = 0; i < accepted; ++i) {
            Item item = registry->_CreateInstance(type);
            created.push_back(item);
            held.push_back(item);
            onItemAdded.Raise(item);
        }
        Changed();
        return created;
    }

    /// Takes an existing instance in. Null, with nothing changed, when there is no room for it.
    Item _Add(Item item, bool allowOverflow = false) {
        if (!item || GetMaximumAdd(item->type, 1, allowOverflow) == 0) return nullptr;
        contents[item->type].push_back(item);
        onItemAdded.Raise(item);
        Changed();
        return item;
    }

    /// The accepted ones.
    Items _Add(const Items& items, bool allowOverflow = false) {
        Items accepted;
        for (const Item& item : items) {
            if (Item taken = _Add(item, allowOverflow)) accepted.push_back(std::move(taken));
        }
        return accepted;
    }

    /// Takes up to `amount` instances of `type` out, newest first. They live on with whoever keeps the result.
    Items _Destroy(const std::string& type, int amount) {
        const auto found = contents.find(type);
        if (found == contents.end()) return {};
        Items& held = found->second;
        const int taken = std::min(amount, static_cast<int>(held.size()));
        if (amount < 0 || taken == 0) return {};
        Items result(held.rbegin(), held.rbegin() + taken);
        for (const Item& item : result) onItemRemoved.Raise(item);
        held.resize(held.size() - static_cast<std::size_t>(taken));
        Changed();
        return result;
    }

    int GetAmount(const std::string& type) const {
        const auto found = contents.find(type);
        return found == contents.end() ? 0 : static_cast<int>(found->second.size());
    }
    bool CanAfford(const std::string& type, int amount) const { return GetAmount(type) >= amount; }
    int GetLimit(const std::string& type) const {
        const auto found = limits.find(type);
        return found == limits.end() ? 0 : found->second;
    }

    /// A limit of 0 or below means none, so nothing is taken out for it.
    void SetLimit(const std::string& type, int max, bool allowOverflow = true) {
        limits[type] = max;
        if (!allowOverflow && max > 0 && GetAmount(type) > max) _Destroy(type, GetAmount(type) - max);
    }
    void SetTotalLimit(int max) { _totalItemLimit = max; }

    // The hand-overs play no flight; `playHaptics` and `callback` serve a kind that animates them.

    /// Moves as many of `amount` as `target` has room for; the rest stay here.
    Items Transfer(BaseScriptableTypeInstancedInventoryEntityModule& target, const std::string& type, int amount,
                   bool playHaptics = true, Callback callback = {}, bool allowOverflow = false) {
        (void)playHaptics;
        (void)callback;
        amount = std::min(amount, GetAmount(type));
        const int room = target.GetMaximumAdd(type, amount, allowOverflow);
        return target._Add(_Destroy(type, std::min(amount, room)), allowOverflow);
    }
    Items Transfer(BaseScriptableTypeInstancedInventoryEntityModule& target, const std::string& type,
                   bool playHaptics = true, Callback callback = {}, bool allowOverflow = false) {
        return Transfer(target, type, GetAmount(type), playHaptics, std::move(callback), allowOverflow);
    }

    Items Add(const Items& items, Ref<SceneObject> animateFromPosition, bool playHaptics = false,
              Callback callback = {}, bool allowOverflow = false) {
        (void)animateFromPosition;
        (void)playHaptics;
        (void)callback;
        return _Add(items, allowOverflow);
    }

    /// Places each new instance at `creationPosition`, unturned and of unit scale.
    Items CreateAmount(const std::string& type, int amount, Ref<SceneObject> creationPosition, bool playHaptics = true,
                       Callback callback = {}, bool allowOverflow = false) {
        (void)playHaptics;
        (void)callback;
        Items created = _Create(type, amount, allowOverflow);
        const Vec3 position = creationPosition->Position();
        for (const Item& item : created)
            item->positionData.worldMatrix = ComposeMatrix(position, Quat(1, 0, 0, 0), Vec3(1));
        return created;
    }
    Items CreateAmount(const std::string& type, int amount, bool allowOverflow = false) {
        return _Create(type, amount, allowOverflow);
    }

    Items DestroyAmount(const std::string& type, int amount, Ref<SceneObject> animateToPosition = {},
                        bool playHaptics = false, Callback callback = {}) {
        (void)animateToPosition;
        (void)playHaptics;
        (void)callback;
        return _Destroy(type, amount);
    }
    /// `amount` has no effect: all of `type` goes.
    Items DestroyAll(const std::string& type, int amount, Ref<SceneObject> animateToPosition = {},
                     bool playHaptics = false, Callback callback = {}) {
        (void)amount;
        (void)animateToPosition;
        (void)playHaptics;
        (void)callback;
        return _Destroy(type, GetAmount(type));
    }

    void Clear() {
        contents.clear();
        onContentsChanged.Raise();
        SaveOwner();
    }

    void DebugContents() const {
        EngineLog::Info("Inventory:");
        for (const auto& [id, items] : contents) EngineLog::Info(Format("{0}: {1}", id, items.size()));
    }

    Event<> onContentsChanged;
    Event<const Item&> onItemAdded;
    Event<const Item&> onItemRemoved;

    OrderedMap<std::string, Items> contents;
    /// A missing id, or a value of 0 or below, means no limit.
    OrderedMap<std::string, int> limits;
    OrderedMap<std::string, VisualiserData::MeshData> meshData;

protected:
    /// The one set on the object, else the first of its kind in the scene, which is then kept.
    Ref<Database> database() {
        if (!_database) _database = Scenes::FindComponent<Database>();
        return _database;
    }

    /// Draws every held instance, one batch for each id.
    void OnLateFrame() override {
        for (const auto& [id, items] : contents) {
            if (items.empty()) continue;
            const auto mesh = meshData.find(id);
            if (mesh == meshData.end()) continue;
            positions.clear();
            for (const Item& item : items) positions.push_back(item->positionData);
            VisualiserData::Render(mesh->second, positions);
        }
    }

    Ref<Database> _database;
    int _totalItemLimit = 0;

private:
    void Changed() {
        onContentsChanged.Raise();
        SaveOwner();
    }
    void SaveOwner() {
        if (const Ref<Entity> entity = GetOwner()) entity->Save();
    }

    /// Kept between frames, so that drawing allocates nothing once it has grown.
    std::vector<PositionData> positions;
};

}  // namespace sw::KVT
