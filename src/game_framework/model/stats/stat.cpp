/*
 * Registers the fields of a stat and its value types by name, formats a value between the stat's
 * prefix and suffix, and draws random distinct stats from the registry.
 */
#include "game_framework/model/stats/stat.h"

#include "engine/render/sprite.h"
#include "game_framework/core/util/list_extensions.h"
#include "game_framework/model/economy/currency_util.h"

namespace sw::KVT {

void Stat::MinMaxValue::Describe(TypeBuilder<MinMaxValue>& builder) {
    builder.Field("stat", &MinMaxValue::stat);
    builder.Field("minValue", &MinMaxValue::minValue);
    builder.Field("maxValue", &MinMaxValue::maxValue);
}

void Stat::MinMaxRarityValue::Describe(TypeBuilder<MinMaxRarityValue>& builder) {
    builder.Base<MinMaxValue>();
    builder.Field("chance", &MinMaxRarityValue::chance);
}

void Stat::Describe(TypeBuilder<Stat>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("icon", &Stat::icon);
    builder.Field("description", &Stat::description);
    builder.Field("prefix", &Stat::prefix);
    builder.Field("suffix", &Stat::suffix);
    builder.Field("stackType", &Stat::stackType);
}

std::string Stat::GetAffectString(double value) const {
    return prefix + CurrencyUtil::Format(value, 0) + suffix;
}

void StatValue::Describe(TypeBuilder<StatValue>& type) {
    type.Field("stat", &StatValue::stat);
    type.Field("value", &StatValue::value);
}

std::vector<std::shared_ptr<Stat>> StatDatabase::GetRandomStats(int count) {
    // This copies the list of pointers, so the draws shrink the copy while the registry keeps its
    // stats.
    std::vector<std::shared_ptr<Stat>> left = Instance()->list;
    // The signed size keeps the comparison right for a negative count: against an unsigned size,
    // -1 would turn into a huge number and throw, whereas here it yields an empty result, as 0
    // does.
    if (count > std::ssize(left)) {
        throw ArgumentError(Format("Cannot draw {0} stats from the {1} that are registered.", count, left.size()));
    }
    std::vector<std::shared_ptr<Stat>> drawn;
    for (; count > 0; --count) drawn.push_back(IListExtensions::RemoveRandomItem(left));
    return drawn;
}

}  // namespace sw::KVT
