/*
 * Keeps numbers under stat ids in a flat list, changes them, and turns them into text, `StatValue`
 * lists and JSON. Lookups go through `Find`, and writes by id through `FindOrAdd`, which makes a
 * missing entry. Changes that are to be announced end in the virtual `RaiseCollectionChanged`,
 * which does nothing in `UnsafeStatCollection` and raises the event in `StatCollection`.
 * `CombinedStatCollection` stores no values: it refers to other collections and sums them in
 * `Stats` when a value is asked for.
 */
#include "game_framework/model/stats/stat_collection.h"

#include "base/random.h"
#include "base/rounding.h"
#include "engine/log/engine_log.h"

namespace sw::KVT {

UnsafeStatCollection::UnsafeStatCollection(std::shared_ptr<Map> map) : stats(std::move(map)) {
    // Methods such as `Find` dereference the map without a check, so a null one is refused here.
    if (!stats) throw ArgumentError("A stat collection needs a map.");
}

UnsafeStatCollection::UnsafeStatCollection(const std::vector<StatValue>& values) {
    for (const auto& [stat, value] : values) {
        // Entries without a stat are skipped and repeated stats add up: 5 and 3 for one stat are
        // stored as 8.
        if (stat) FindOrAdd(stat->type) += value;
    }
}

void UnsafeStatCollection::AddStat(std::string_view id, double value, bool invokeChangedEvent) {
    SetStat(id, GetStatValue(id) + value, invokeChangedEvent);
}

void UnsafeStatCollection::AddStat(const Stat& skill, double value, bool cullZero, bool invokeChangedEvent) {
    // For a multiplicative stat this also keeps a zero from wiping out the product.
    if (value == 0 && cullZero) return;
    if (skill.stackType == Stat::StackType::MULTIPLICATIVE) {
        // The default of 1 is the neutral start of a product: adding 2 and then 3 stores 1 * 2 = 2
        // and then 2 * 3 = 6, where an additive stat would hold 5.
        SetStat(skill, GetStatValue(skill.type, 1) * value, invokeChangedEvent);
    } else {
        AddStat(skill.type, value, invokeChangedEvent);
    }
}

void UnsafeStatCollection::SetStat(std::string_view id, double value, bool invokeChangedEvent) {
    FindOrAdd(id) = value;
    if (invokeChangedEvent) RaiseCollectionChanged();
}

void UnsafeStatCollection::SetStat(const Stat& skill, double value, bool invokeChangedEvent) {
    SetStat(skill.type, value, invokeChangedEvent);
}

void UnsafeStatCollection::RollStat(const Stat::MinMaxValue& roll, bool cullLessThanZero, bool invokeChangedEvent) {
    if (!roll.stat) throw ArgumentError("The roll names no stat.");
    // A draw of 2.3 becomes 3. One of -0.4 becomes 0, which passes the sign test below but is then
    // dropped by `AddStat`, as `cullZero` is passed as true.
    const int rolled = CeilToInt(Random::Range(static_cast<float>(roll.minValue), static_cast<float>(roll.maxValue)));
    if (rolled >= 0 || !cullLessThanZero) AddStat(*roll.stat, rolled, true, invokeChangedEvent);
}

void UnsafeStatCollection::RollStat(const Stat::MinMaxRarityValue& roll, const Crafting::Context& context,
                                    bool cullLessThanZero, bool invokeChangedEvent) {
    if (!roll.stat) throw ArgumentError("The roll names no stat.");
    const int rolled = CeilToInt(Random::Range(static_cast<float>(roll.minValue), static_cast<float>(roll.maxValue)));
    // The product is not rounded again: a roll of 3 with a luck of 1.5 adds 4.5.
    if (rolled >= 0 || !cullLessThanZero)
        AddStat(*roll.stat, rolled * static_cast<double>(context.luck), true, invokeChangedEvent);
}

void UnsafeStatCollection::MultiplyAffects(double multiplier) {
    for (auto& [id, value] : *stats) value *= multiplier;
}

void UnsafeStatCollection::Clear(bool invokeChangedEvent) {
    stats->clear();
    if (invokeChangedEvent) RaiseCollectionChanged();
}

UnsafeStatCollection& UnsafeStatCollection::Combine(const UnsafeStatCollection& collection, bool invokeChangedEvent) {
    // Safe with the collection itself too, since that inserts nothing.
    for (const auto& [id, value] : *collection.stats) AddStat(id, value, false);
    // The additions above were silent, so listeners hear of the merge once, when all its values
    // are in.
    if (invokeChangedEvent) RaiseCollectionChanged();
    return *this;
}

UnsafeStatCollection& UnsafeStatCollection::Combine(const std::vector<StatValue>& values, bool invokeChangedEvent) {
    return Combine(UnsafeStatCollection(values), invokeChangedEvent);
}

double UnsafeStatCollection::GetStatValue(std::string_view id, double defaultValue) const {
    const double* value = Find(id);
    return value ? *value : defaultValue;
}

std::string UnsafeStatCollection::GetStatAffectString(std::string_view id) const {
    const std::string number = ToText(RoundHalfEven(GetStatValue(id)));
    const auto stat = GetStat(id);
    return stat ? stat->prefix + number + stat->suffix : number;
}

std::string UnsafeStatCollection::GetCompleteAffectString(std::string_view deliminator) const {
    std::string text;
    for (const auto& [id, value] : *stats) text.append(GetStatAffectString(id)).append(deliminator);
    return text;
}

std::vector<std::string> UnsafeStatCollection::StatIDs() const {
    std::vector<std::string> ids;
    for (const auto& [id, value] : *stats) ids.push_back(id);
    return ids;
}

std::vector<StatValue> UnsafeStatCollection::StatValues() const {
    std::vector<StatValue> values;
    // The stat is null for an id that is not registered, so callers have to check it.
    for (const auto& [id, value] : *stats) values.push_back({GetStat(id), value});
    return values;
}

void UnsafeStatCollection::Debug() const {
    EngineLog::Info(GetCompleteAffectString());
}

Json UnsafeStatCollection::SerializeJSON() const {
    Json node = Json::array();
    for (const auto& [id, value] : *stats) node.push_back({{"stat", id}, {"value", value}});
    return node;
}

void UnsafeStatCollection::DeserializeJSON(const Json& node) {
    // The old values go first, so a null node leaves an empty collection, and a node that is not
    // an array throws with the collection already emptied.
    Clear(false);
    if (node.is_null()) return;
    if (!node.is_array()) throw FormatError("The stats are not a JSON array.");
    int malformed = 0;
    for (const Json& entry : node) malformed += RestoreEntry(entry) ? 0 : 1;
    if (malformed > 0) throw FormatError(Format("{0} of the stats are malformed.", malformed));
}

// False means malformed: not an object, no string under "stat", or a "value" that is not a number.
// A missing value counts as 0. An unregistered id is well formed, so it still gives true.
bool UnsafeStatCollection::RestoreEntry(const Json& entry) {
    if (!entry.is_object()) return false;
    const Json id = entry.value("stat", Json());
    const Json value = entry.value("value", Json(0));
    if (!id.is_string() || !value.is_number()) return false;
    if (const auto stat = GetStat(id.get<std::string>())) {
        // The overload by id sums whatever the stack type, so an id that was saved twice adds up.
        // It also keeps a saved 0, which the overload by `Stat` would drop by default.
        AddStat(stat->type, value.get<double>());
    } else {
        EngineLog::Warning(Format("The saved stat {0} is not registered, and is skipped.", JsonText(id)));
    }
    return true;
}

double* UnsafeStatCollection::Find(std::string_view id) const {
    // A linear search. The result points into the vector, so it holds only until an entry is added
    // or the list is cleared.
    const auto found = std::ranges::find(*stats, id, &Map::value_type::first);
    return found == stats->end() ? nullptr : &found->second;
}

double& UnsafeStatCollection::FindOrAdd(std::string_view id) {
    double* value = Find(id);
    return value ? *value : stats->emplace_back(id, 0).second;
}

StatCollection& StatCollection::Combine(const StatCollection& collection, bool invokeChangedEvent) {
    // The qualified name matters: a plain `Combine` would pick this same overload and recurse.
    Values::Combine(collection, invokeChangedEvent);
    return *this;
}

// The query in `UnsafeStatCollection` is not virtual and so does not implement the one of
// `IReadableStatCollection`; this override and those below join the two.
double StatCollection::GetStatValue(std::string_view id, double defaultValue) const {
    return Values::GetStatValue(id, defaultValue);
}

double StatCollection::GetStatValueAsPercentage(std::string_view id) const {
    return Values::GetStatValueAsPercentage(id);
}

double StatCollection::GetStatValueAsPercentageDt(std::string_view id) const {
    return Values::GetStatValueAsPercentageDt(id);
}

std::string StatCollection::GetStatAffectString(std::string_view id) const {
    return Values::GetStatAffectString(id);
}

std::string StatCollection::GetCompleteAffectString(std::string_view deliminator) const {
    return Values::GetCompleteAffectString(deliminator);
}

CombinedStatCollection::CombinedStatCollection(const std::vector<Ref<StatCollection>>& collections) {
    for (const Ref<StatCollection>& collection : collections) Combine(*collection);
}

CombinedStatCollection& CombinedStatCollection::Combine(StatCollection& collection, bool combineChangeHook) {
    // A second entry would count the collection's values twice in `Stats`.
    if (std::ranges::count(combinedCollections, Ref(&collection)) > 0) {
        EngineLog::Warning("Tried to combine the same stat collection more than once, ignoring the duplicate");
        return *this;
    }
    combinedCollections.emplace_back(&collection);
    if (combineChangeHook) {
        collection.onCollectionChanged.Subscribe(this, &CombinedStatCollection::RaiseCollectionChanged);
    }
    return *this;
}

UnsafeStatCollection CombinedStatCollection::Stats() const {
    UnsafeStatCollection sum;
    for (const Ref<StatCollection>& collection : combinedCollections) {
        // Empty references are skipped. Members that hold 10 and 15 for one id give 25, for a
        // multiplicative stat too.
        if (collection) sum.Combine(*collection);
    }
    return sum;
}

double CombinedStatCollection::GetStatValue(std::string_view id, double defaultValue) const {
    return Stats().GetStatValue(id, defaultValue);
}

double CombinedStatCollection::GetStatValueAsPercentage(std::string_view id) const {
    return Stats().GetStatValueAsPercentage(id);
}

double CombinedStatCollection::GetStatValueAsPercentageDt(std::string_view id) const {
    return Stats().GetStatValueAsPercentageDt(id);
}

std::string CombinedStatCollection::GetStatAffectString(std::string_view id) const {
    // The sum is rounded, not its parts: 1.2 and 1.4 give 2.6 and so 3, not 1 + 1.
    const double value = RoundHalfEven(GetStatValue(id));
    const auto stat = GetStat(id);
    return stat ? stat->GetAffectString(value) : ToText(value);
}

std::string CombinedStatCollection::GetCompleteAffectString(std::string_view deliminator) const {
    return Stats().GetCompleteAffectString(deliminator);
}

int CombinedStatCollection::Count() const {
    int count = 0;
    for (const Ref<StatCollection>& collection : combinedCollections) count += collection ? collection->Count() : 0;
    return count;
}

}  // namespace sw::KVT
