#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "game_framework/model/economy/per_item_callback_timing.h"
#include "game_framework/model/entities/entity.h"

namespace sw::KVT {

/// How much of each definition an entity owns. A change of the real amounts is final at once and saves the entity;
/// a second, displayed amount follows the items as they fly. Requests beyond a limit or the stock are cut, and the
/// operations return what was moved.
///
/// Each concrete kind is instantiated at the end of inventory.cpp.
template <class Scriptable, class Reference, class Quantity>
class BaseScriptableTypeInventoryEntityModule : public EntityModule {
public:
    using Callback = std::function<void()>;
    using Entry = std::shared_ptr<Quantity>;
    using Entries = std::vector<Entry>;

    static void Describe(TypeBuilder<BaseScriptableTypeInventoryEntityModule>& type);

    std::string SaveKey() const override { return "resourceInventory"; }
    Json SerializeJSON() const override;
    /// Replaces the entries, and raises nothing.
    void DeserializeJSON(const Json& data) override;

    double TotalItems() const { return Sum(contents); }
    double TotalDisplayedItems() const { return Sum(displayedContents); }
    double TotalItemLimit() const { return totalItemsMax; }
    bool IsFull() const { return totalItemsMax > 0 && TotalItems() >= totalItemsMax; }
    bool IsEmpty() const { return TotalItems() == 0; }

    double GetAmount(const Reference& type) const;
    double GetDisplayedAmount(const Reference& type) const;
    /// Without rounding, unlike a quantity's.
    bool CanAfford(const Reference& type, double amount) const { return amount <= GetAmount(type); }

    void SetLimit(const Reference& type, double max, bool allowOverflow = true);
    double GetLimit(const Reference& type);
    /// On the sum of all amounts; 0 or below means none. What is held beyond it stays.
    void SetTotalLimit(double max);

    double AddAmount(const Reference& type, double amount, bool allowOverflow = false);
    double ConsumeAmount(const Reference& type, double amount);

    // With a flight of `animationAmount` items, by default as many as were moved. `callback` runs when the last has
    // arrived, and not at all when nothing was moved.
    double AddAmount(const Reference& type, double amount, Ref<SceneObject> animateFromPosition,
                     bool playHaptics = false, Callback callback = {}, std::optional<int> animationAmount = {},
                     bool allowOverflow = false);
    /// A pointer would be taken for `allowOverflow`: pass a `Ref`.
    double AddAmount(const Reference&, double, const SceneObject*) = delete;
    double ConsumeAmount(const Reference& type, double amount, Ref<SceneObject> animateToPosition,
                         bool playHaptics = false, Callback callback = {}, std::optional<int> animationAmount = {},
                         bool render = true);
    /// `callback` runs once for each entry of which something was taken.
    void ConsumeAmount(Entries consume, Ref<SceneObject> animateToPosition = {}, bool playHaptics = false,
                       Callback callback = {});
    /// Moves whole units, and takes from here exactly what `target` gains.
    double Transfer(BaseScriptableTypeInventoryEntityModule& target, const Reference& type, double amount,
                    bool playHaptics = true, Callback callback = {}, std::optional<int> animationAmount = {},
                    bool allowOverflow = false);
    /// All that is held.
    double Transfer(BaseScriptableTypeInventoryEntityModule& target, const Reference& type, bool playHaptics = true,
                    Callback callback = {}, std::optional<int> animationAmount = {}, bool allowOverflow = false);

    // These raise no removal events.
    void Clear(const std::vector<Reference>& references);
    void Clear(const Reference& resource);
    void Clear();

    void DebugContents() const;

    Reference CreateReference(std::string type) const { return Reference(std::move(type)); }
    Entry CreateQuantity(const Reference& type, double amount) const;
    Entry CreateQuantity(std::string type, double amount) const;
    Entry GetOrAddContent(const Reference& type) { return GetOrAdd(contents, type); }
    Entry GetOrAddDisplayedContent(const Reference& type) { return GetOrAdd(displayedContents, type); }

    // How much of a request would be accepted.
    virtual double VirtualAdd(const Reference& type, double amount, bool allowOverflow = false);
    virtual double VirtualSubtract(const Reference& type, double amount) const;

    // The real and the displayed half of a change.
    virtual double _Add(const Reference& type, double amount, bool allowOverflow = false);
    virtual double _Consume(const Reference& type, double amount);
    virtual void _AddDisplayed(const Reference& type, double amount);
    virtual void _RemoveDisplayed(const Reference& type, double amount);
    virtual void _SetDisplayed(const Reference& type, double amount);

    virtual void MakeTransferAnimation(const Quantity& quantity, Ref<SceneObject> fromPosition,
                                       Ref<SceneObject> toPosition, bool playHaptics, Callback callback,
                                       Callback perItemCallback, PerItemCallbackTiming perItemCallbackTiming,
                                       bool render) = 0;

    // The quantity that an event carries holds the size of the change.
    Event<> onDisplayedContentsChanged;
    Event<const Quantity&> onDisplayedItemAdded;
    Event<const Quantity&> onDisplayedItemRemoved;
    Event<> onContentsChanged;
    Event<const Quantity&> onItemAdded;
    Event<const Quantity&> onItemRemoved;
    Event<> onTotalItemsLimitChanged;

    /// At most one entry for each id, in the order of their creation.
    Entries contents;
    Entries displayedContents;

protected:
    using Filter = FunctionRef<bool(const Entry&)>;

    /// Null when there is none.
    static Entry Find(const Entries& entries, std::string_view id);
    /// Restores the entry that `entryFor` gives for each saved id, if any, and shows the real amounts. Entries that
    /// cannot be read are thrown as one `FormatError` at the end.
    void RestoreEntries(const Json& data, FunctionRef<Entry(const std::string& id)> entryFor);
    virtual void ClearContents(Filter matches) { std::erase_if(contents, matches); }
    void SaveOwner();

private:
    static double Sum(const Entries& entries);
    Entry GetOrAdd(Entries& entries, const Reference& type) const;
    void ClearWhere(Filter matches);
    Callback SettleThen(const Reference& type, Callback callback);

    double totalItemsMax = 0;
};

}  // namespace sw::KVT
