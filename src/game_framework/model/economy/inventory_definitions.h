/*
 * Changes the real amounts in contents first and lets displayedContents catch up. _Add and
 * _Consume cut a request through VirtualAdd and VirtualSubtract, change the entry, raise the
 * events and save. The plain AddAmount and ConsumeAmount then change the displayed amount by the
 * same size at once, while the animated ones leave it to the per-item callbacks of a flight, after
 * which SettleThen sets it to the real amount. Transfer joins an addition in one inventory to a
 * consumption in another. The animated forms and Transfer need an owner, whose transform is an end
 * of the flight.
 */
#pragma once

// The definitions of the inventory template, for the one file of each kind of content that instantiates it: the
// currencies' in economy, the resources' in resources, so that economy needs to know nothing of resources.
#include <cmath>

#include "engine/log/engine_log.h"
#include "game_framework/model/economy/inventory.h"

namespace sw::KVT {
namespace InventoryDetail {

inline double CutToRoom(double amount, double held, double limit) {
    // With 8 held and a limit of 10, a request of 5 becomes 2; with 12 held it becomes 0, so what
    // is already over the limit is not taken away.
    return limit > 0 && held + amount > limit ? std::max(limit - held, 0.0) : amount;
}

// A flight of no items would never end, and leave the displayed amount behind.
inline double ItemsToFly(double moved, std::optional<int> animationAmount) {
    // The number of items need not match the amount moved. With 250 moved and an animationAmount
    // of 5, each per-item callback still changes the display by 1, and SettleThen makes up the
    // rest.
    return animationAmount ? std::max(*animationAmount, 1) : moved;
}

}  // namespace InventoryDetail

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::Describe(
    TypeBuilder<BaseScriptableTypeInventoryEntityModule>& type) {
    type.template Base<EntityModule>();
    type.Field("totalItemsMax", &BaseScriptableTypeInventoryEntityModule::totalItemsMax);
    type.Action("DebugContents", &BaseScriptableTypeInventoryEntityModule::DebugContents);
}

template <class S, class R, class Q>
Json BaseScriptableTypeInventoryEntityModule<S, R, Q>::SerializeJSON() const {
    Json data = Json::object();
    // Every entry is written, also one with amount 0. The id is the key, so two entries of one id
    // would overwrite each other.
    for (const Entry& entry : contents) data[entry->reference.type] = entry->SerializeJSON();
    return data;
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::DeserializeJSON(const Json& data) {
    // Ids absent from the data vanish with this. An Entry obtained earlier stays alive with its
    // holder but no longer belongs to the inventory.
    contents.clear();
    RestoreEntries(data, [this](const std::string& id) { return GetOrAddContent(CreateReference(id)); });
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::RestoreEntries(
    const Json& data, FunctionRef<Entry(const std::string& id)> entryFor) {
    if (!data.is_object()) throw FormatError(Format("\"{0}\" is not a JSON object.", SaveKey()));
    std::vector<std::string> unreadable;
    for (const auto& saved : data.items()) {
        try {
            if (const Entry entry = entryFor(saved.key())) entry->DeserializeJSON(saved.value());
        } catch (const FormatError&) {
            // One unreadable amount must not keep the remaining ids from loading, so its id is
            // only noted here.
            unreadable.push_back(saved.key());
        }
    }
    // Rebuilt from all of contents, not just from the ids in the data, and before the throw below,
    // so that both lists agree even when some amounts were unreadable.
    displayedContents.clear();
    for (const Entry& entry : contents) displayedContents.push_back(CreateQuantity(entry->reference, entry->Amount()));
    if (!unreadable.empty()) {
        throw FormatError(Format("\"{0}\" holds no valid amount of {1}.", SaveKey(), JoinValues(unreadable, ", ")));
    }
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::GetAmount(const R& type) const {
    const Entry entry = Find(contents, type.type);
    // An unknown id counts as 0 and, unlike in GetLimit, gets no entry by being asked for.
    return entry ? entry->Amount() : 0;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::GetDisplayedAmount(const R& type) const {
    const Entry entry = Find(displayedContents, type.type);
    // The floor applies to this reading only; TotalDisplayedItems sums the stored amounts as they
    // are.
    return entry ? std::max(entry->Amount(), 0.0) : 0;
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::SetLimit(const R& type, double max, bool allowOverflow) {
    GetOrAddContent(type)->SetMaxAmount(max, allowOverflow);
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::GetLimit(const R& type) {
    // Asking for the limit of an unknown id creates an entry of amount 0, which SerializeJSON then
    // writes too.
    return GetOrAddContent(type)->GetMaxAmount();
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::SetTotalLimit(double max) {
    // Set before the events, so that handlers calling IsFull get the new answer. The total limit
    // is not part of SerializeJSON, and nothing is saved here.
    totalItemsMax = max;
    onContentsChanged.Raise();
    onDisplayedContentsChanged.Raise();
    onTotalItemsLimitChanged.Raise();
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::AddAmount(const R& type, double amount, bool allowOverflow) {
    const double added = _Add(type, amount, allowOverflow);
    // Takes the accepted amount, not the request: with room for 3, a request of 5 raises both
    // lists by 3. At 0 the events of both halves are still raised.
    _AddDisplayed(type, added);
    return added;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::ConsumeAmount(const R& type, double amount) {
    const double removed = _Consume(type, amount);
    _RemoveDisplayed(type, removed);
    return removed;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::AddAmount(const R& type, double amount,
                                                                   Ref<SceneObject> animateFromPosition,
                                                                   bool playHaptics, Callback callback,
                                                                   std::optional<int> animationAmount,
                                                                   bool allowOverflow) {
    const double added = _Add(type, amount, allowOverflow);
    if (added <= 0) return added;
    // The real amount is already final here. The quantity passed on holds the number of items to
    // fly, and the display rises as items arrive.
    MakeTransferAnimation(
        *CreateQuantity(type, InventoryDetail::ItemsToFly(added, animationAmount)), animateFromPosition,
        GetOwner()->TransferAnimationTransform(), playHaptics, SettleThen(type, std::move(callback)),
        WhileAlive(this, [this, type] { _AddDisplayed(type, 1); }), PerItemCallbackTiming::ON_FINISH, true);
    return added;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::ConsumeAmount(const R& type, double amount,
                                                                       Ref<SceneObject> animateToPosition,
                                                                       bool playHaptics, Callback callback,
                                                                       std::optional<int> animationAmount,
                                                                       bool render) {
    const double removed = _Consume(type, amount);
    if (removed <= 0) return removed;
    // ON_BEGIN lowers the display as items leave, the reverse of an addition, where they count on
    // arrival.
    MakeTransferAnimation(
        *CreateQuantity(type, InventoryDetail::ItemsToFly(removed, animationAmount)),
        GetOwner()->TransferAnimationTransform(), animateToPosition, playHaptics, SettleThen(type, std::move(callback)),
        WhileAlive(this, [this, type] { _RemoveDisplayed(type, 1); }), PerItemCallbackTiming::ON_BEGIN, render);
    return removed;
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::ConsumeAmount(Entries consume,
                                                                     Ref<SceneObject> animateToPosition,
                                                                     bool playHaptics, Callback callback) {
    // The list is taken by value, so a caller may pass contents itself: consuming can append an
    // entry to contents, which would invalidate a loop over it.
    for (const Entry& entry : consume) {
        ConsumeAmount(entry->reference, entry->Amount(), animateToPosition, playHaptics, callback);
    }
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::Transfer(BaseScriptableTypeInventoryEntityModule& target,
                                                                  const R& type, double amount, bool playHaptics,
                                                                  Callback callback, std::optional<int> animationAmount,
                                                                  bool allowOverflow) {
    // Adding rounds up and consuming rounds down, so only a whole number is the same on both sides.
    const double offered = std::min(std::ceil(amount), std::floor(GetAmount(type)));
    // The target's room can be a fraction, hence the second rounding. A request of 2.3 with 10.7
    // held offers 3; room for 2.5 then accepts 2.
    const double accepted = offered > 0 ? std::floor(target.VirtualAdd(type, offered, allowOverflow)) : 0;
    // The target goes first because its result decides how much leaves this side.
    const double moved = target.AddAmount(type, accepted, GetOwner()->TransferAnimationTransform(), playHaptics,
                                          std::move(callback), animationAmount, allowOverflow);
    // This second flight brings the display of this side down. It gets no haptics, no callback and
    // no rendering, since the target's flight has them already.
    ConsumeAmount(type, moved, target.GetOwner()->TransferAnimationTransform(), false, {}, {}, false);
    return moved;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::Transfer(BaseScriptableTypeInventoryEntityModule& target,
                                                                  const R& type, bool playHaptics, Callback callback,
                                                                  std::optional<int> animationAmount,
                                                                  bool allowOverflow) {
    // With 4.7 held, 4 move and 0.7 stays.
    return Transfer(target, type, GetAmount(type), playHaptics, std::move(callback), animationAmount, allowOverflow);
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::Clear(const std::vector<R>& references) {
    // An empty list matches nothing, yet the events are raised and the entity is saved.
    ClearWhere([&](const Entry& entry) { return std::ranges::count(references, entry->reference) > 0; });
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::Clear(const R& resource) {
    Clear(std::vector{resource});
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::Clear() {
    ClearWhere([](const Entry&) { return true; });
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::ClearWhere(Filter matches) {
    std::erase_if(displayedContents, matches);
    // A kind may override this to keep its entries and set them to 0. Both lists are done before
    // the events below, so their handlers see the cleared state.
    ClearContents(matches);
    onContentsChanged.Raise();
    onDisplayedContentsChanged.Raise();
    SaveOwner();
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::DebugContents() const {
    EngineLog::Info("Inventory:");
    for (const Entry& entry : contents) EngineLog::Info(Format("{0}: {1}", entry->reference.type, entry->Amount()));
}

template <class S, class R, class Q>
auto BaseScriptableTypeInventoryEntityModule<S, R, Q>::CreateQuantity(const R& type, double amount) const -> Entry {
    return std::make_shared<Q>(type, amount);
}

template <class S, class R, class Q>
auto BaseScriptableTypeInventoryEntityModule<S, R, Q>::CreateQuantity(std::string type, double amount) const -> Entry {
    return CreateQuantity(CreateReference(std::move(type)), amount);
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::VirtualAdd(const R& type, double amount, bool allowOverflow) {
    // The total limit cuts first, then the entry's own. A request of 10 with 95 of 100 held in all
    // becomes 5; if the entry holds 8 of 10, 2 remain.
    if (!allowOverflow) amount = InventoryDetail::CutToRoom(amount, TotalItems(), totalItemsMax);
    // Checked after the cut, so an infinite request fills the room under a total limit, but gives
    // 0 where no such limit applies.
    if (amount == 0 || !std::isfinite(amount)) return 0;
    const Entry entry = GetOrAddContent(type);
    return allowOverflow ? amount : InventoryDetail::CutToRoom(amount, entry->Amount(), entry->MaxAmount());
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::VirtualSubtract(const R& type, double amount) const {
    const double available = std::min(amount, GetAmount(type));
    // An infinite request takes all that is held; NaN takes nothing.
    return std::isfinite(available) ? available : 0;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::_Add(const R& type, double amount, bool allowOverflow) {
    const double accepted = VirtualAdd(type, amount, allowOverflow);
    // Add may round up, so the reported amount is held to what was accepted.
    const double added = std::min(GetOrAddContent(type)->Add(accepted, allowOverflow), accepted);
    onItemAdded.Raise(*CreateQuantity(type, added));
    onContentsChanged.Raise();
    SaveOwner();
    return added;
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::_Consume(const R& type, double amount) {
    const double available = VirtualSubtract(type, amount);
    // An id without an entry has nothing available, but gets an entry of amount 0 here.
    const double removed = std::min(GetOrAddContent(type)->Subtract(available), available);
    onItemRemoved.Raise(*CreateQuantity(type, removed));
    onContentsChanged.Raise();
    SaveOwner();
    return removed;
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::_AddDisplayed(const R& type, double amount) {
    GetOrAddDisplayedContent(type)->Add(amount);
    onDisplayedContentsChanged.Raise();
    // Carries the amount passed in, whatever the entry made of it. Unlike in _Add, the general
    // event comes before this one, and nothing is saved.
    onDisplayedItemAdded.Raise(*CreateQuantity(type, amount));
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::_RemoveDisplayed(const R& type, double amount) {
    GetOrAddDisplayedContent(type)->Subtract(amount);
    onDisplayedContentsChanged.Raise();
    onDisplayedItemRemoved.Raise(*CreateQuantity(type, amount));
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::_SetDisplayed(const R& type, double amount) {
    // Raises no added or removed event, so the correction at the end of a flight does not pass for
    // another item.
    GetOrAddDisplayedContent(type)->Set(amount);
    onDisplayedContentsChanged.Raise();
}

template <class S, class R, class Q>
auto BaseScriptableTypeInventoryEntityModule<S, R, Q>::Find(const Entries& entries, std::string_view id) -> Entry {
    const auto found = std::ranges::find_if(entries, [id](const Entry& entry) { return entry->reference == id; });
    return found == entries.end() ? nullptr : *found;
}

template <class S, class R, class Q>
auto BaseScriptableTypeInventoryEntityModule<S, R, Q>::GetOrAdd(Entries& entries, const R& type) const -> Entry {
    const Entry entry = Find(entries, type.type);
    // The new pointer is copied out, so the result stays valid when the list grows later.
    return entry ? entry : entries.emplace_back(CreateQuantity(type, 0));
}

template <class S, class R, class Q>
double BaseScriptableTypeInventoryEntityModule<S, R, Q>::Sum(const Entries& entries) {
    double sum = 0;
    for (const Entry& entry : entries) sum += entry->Amount();
    return sum;
}

template <class S, class R, class Q>
void BaseScriptableTypeInventoryEntityModule<S, R, Q>::SaveOwner() {
    // Without an owner the change stays in memory only.
    if (const Ref<Entity> entity = GetOwner()) entity->Save();
}

template <class S, class R, class Q>
auto BaseScriptableTypeInventoryEntityModule<S, R, Q>::SettleThen(const R& type, Callback callback) -> Callback {
    return [self = Ref(this), type, callback = std::move(callback)] {
        // The real amount is read when the flight ends, not when it starts, so changes made
        // meanwhile are included. The display is settled before the callback, which runs even if
        // the inventory is gone.
        if (self) self->_SetDisplayed(type, self->GetAmount(type));
        if (callback) callback();
    };
}

}  // namespace sw::KVT
