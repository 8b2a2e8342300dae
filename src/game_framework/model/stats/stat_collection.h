#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/event.h"
#include "game_framework/model/stats/crafting.h"
#include "game_framework/model/stats/stat.h"

namespace sw::KVT {

/// Stat values by id, in the order of insertion. It announces no changes.
///
/// Only `AddStat` with a `Stat` heeds the stack type; everything else sums, multiplicative stats too.
class UnsafeStatCollection : public IJsonSerializable {
public:
    /// A flat list, so that clearing and refilling it in every frame allocates nothing.
    using Map = std::vector<std::pair<std::string, double>>;

    UnsafeStatCollection() = default;
    /// Shares the map with the caller.
    explicit UnsafeStatCollection(std::shared_ptr<Map> map);
    explicit UnsafeStatCollection(const std::vector<StatValue>& values);
    /// A copy has a map of its own.
    UnsafeStatCollection(const UnsafeStatCollection& other) : stats(std::make_shared<Map>(*other.stats)) {}
    UnsafeStatCollection& operator=(const UnsafeStatCollection&) = delete;

    virtual void RaiseCollectionChanged() {}

    void AddStat(std::string_view id, double value, bool invokeChangedEvent = true);
    /// The first value of a multiplicative stat is stored as it is.
    void AddStat(const Stat& skill, double value, bool cullZero = true, bool invokeChangedEvent = true);
    void SetStat(std::string_view id, double value, bool invokeChangedEvent = true);
    void SetStat(const Stat& skill, double value, bool invokeChangedEvent = true);
    /// Stacks a random value, rounded up.
    void RollStat(const Stat::MinMaxValue& roll, bool cullLessThanZero = true, bool invokeChangedEvent = true);
    /// The same, times the context's `luck`. The sign is tested before the multiplication, zero after it.
    void RollStat(const Stat::MinMaxRarityValue& roll, const Crafting::Context& context, bool cullLessThanZero = true,
                  bool invokeChangedEvent = true);
    /// Raises nothing.
    void MultiplyAffects(double multiplier);
    void Clear(bool invokeChangedEvent = true);
    UnsafeStatCollection& Combine(const UnsafeStatCollection& collection, bool invokeChangedEvent = true);
    UnsafeStatCollection& Combine(const std::vector<StatValue>& values, bool invokeChangedEvent = true);

    bool HasStat(std::string_view id) const { return Find(id) != nullptr; }
    /// From the registry, held or not. Null for an unknown id.
    std::shared_ptr<Stat> GetStat(std::string_view id) const { return StatDatabase::Get(id); }
    double GetStatValue(std::string_view id, double defaultValue = 0) const;
    /// 25 gives 0.25.
    double GetStatValueAsPercentage(std::string_view id) const { return GetStatValue(id) / 100; }
    /// As a multiplier: 25 gives 1.25.
    double GetStatValueAsPercentageDt(std::string_view id) const { return GetStatValueAsPercentage(id) + 1; }
    /// Whole, with all its digits: "+12500%". The bare number for an unknown id.
    std::string GetStatAffectString(std::string_view id) const;
    /// The deliminator also follows the last.
    std::string GetCompleteAffectString(std::string_view deliminator = "\n") const;
    std::vector<std::string> StatIDs() const;
    std::vector<StatValue> StatValues() const;
    int Count() const { return static_cast<int>(stats->size()); }
    void Debug() const;

    Json SerializeJSON() const override;
    /// Skips stats that are no longer registered, with a warning. Throws `FormatError` for malformed entries after it
    /// has restored the others.
    void DeserializeJSON(const Json& node) override;

private:
    double* Find(std::string_view id) const;
    double& FindOrAdd(std::string_view id);
    bool RestoreEntry(const Json& entry);

    std::shared_ptr<Map> stats = std::make_shared<Map>();
};

/// What readers see of a collection. The queries are those of `UnsafeStatCollection`.
class IReadableStatCollection {
public:
    using ChangeEvent = Event<>;

    virtual ~IReadableStatCollection() = default;

    virtual void RaiseCollectionChanged() = 0;
    virtual bool HasStat(std::string_view id) const = 0;
    virtual std::shared_ptr<Stat> GetStat(std::string_view id) const = 0;
    virtual double GetStatValue(std::string_view id, double defaultValue = 0) const = 0;
    virtual double GetStatValueAsPercentage(std::string_view id) const = 0;
    virtual double GetStatValueAsPercentageDt(std::string_view id) const = 0;
    virtual std::string GetStatAffectString(std::string_view id) const = 0;
    virtual std::string GetCompleteAffectString(std::string_view deliminator = "\n") const = 0;
    virtual int Count() const = 0;

    ChangeEvent onCollectionChanged;
};

/// A collection that raises `onCollectionChanged` whenever an operation is asked to.
class StatCollection : public Tracked, public UnsafeStatCollection, public IReadableStatCollection {
    using Values = UnsafeStatCollection;

public:
    using UnsafeStatCollection::UnsafeStatCollection;

    using Values::Combine;
    StatCollection& Combine(const StatCollection& collection, bool invokeChangedEvent = true);

    void RaiseCollectionChanged() override { onCollectionChanged.Raise(); }
    bool HasStat(std::string_view id) const override { return Values::HasStat(id); }
    std::shared_ptr<Stat> GetStat(std::string_view id) const override { return Values::GetStat(id); }
    double GetStatValue(std::string_view id, double defaultValue = 0) const override;
    double GetStatValueAsPercentage(std::string_view id) const override;
    double GetStatValueAsPercentageDt(std::string_view id) const override;
    std::string GetStatAffectString(std::string_view id) const override;
    std::string GetCompleteAffectString(std::string_view deliminator = "\n") const override;
    int Count() const override { return Values::Count(); }
};

/// The sum of collections that it does not own, worked out afresh for every query.
class CombinedStatCollection : public Tracked, public IReadableStatCollection {
public:
    CombinedStatCollection() = default;
    explicit CombinedStatCollection(const std::vector<Ref<StatCollection>>& collections);

    /// With the hook, each change event of the member is passed on. A second time it warns and does nothing.
    CombinedStatCollection& Combine(StatCollection& collection, bool combineChangeHook = true);
    UnsafeStatCollection Stats() const;

    void RaiseCollectionChanged() override { onCollectionChanged.Raise(); }
    bool HasStat(std::string_view id) const override { return Stats().HasStat(id); }
    std::shared_ptr<Stat> GetStat(std::string_view id) const override { return StatDatabase::Get(id); }
    double GetStatValue(std::string_view id, double defaultValue = 0) const override;
    double GetStatValueAsPercentage(std::string_view id) const override;
    double GetStatValueAsPercentageDt(std::string_view id) const override;
    /// Shortened, unlike a plain collection's.
    std::string GetStatAffectString(std::string_view id) const override;
    std::string GetCompleteAffectString(std::string_view deliminator = "\n") const override;
    /// A stat that two members hold counts twice.
    int Count() const override;

private:
    std::vector<Ref<StatCollection>> combinedCollections;
};

}  // namespace sw::KVT
