#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "game_framework/core/data/references.h"

namespace sw {
class Sprite;
}

namespace sw::KVT {

/// A named number that modifies something in the game. Its `name` is the one that screens show.
class Stat : public BaseScriptableType {
public:
    enum class StackType { ADDITIVE = 0, MULTIPLICATIVE = 1 };

    /// A range to roll a value from.
    struct MinMaxValue {
        static void Describe(TypeBuilder<MinMaxValue>& builder);

        std::shared_ptr<Stat> stat;
        double minValue = 0;
        double maxValue = 0;
    };
    struct MinMaxRarityValue : MinMaxValue {
        static void Describe(TypeBuilder<MinMaxRarityValue>& builder);

        float chance = 1;
    };

    static void Describe(TypeBuilder<Stat>& builder);

    /// Whole and shortened, between prefix and suffix: "+12k%".
    std::string GetAffectString(double value) const;

    std::shared_ptr<Sprite> icon;
    std::string description;
    std::string prefix = "+";
    std::string suffix = "%";
    StackType stackType = StackType::ADDITIVE;
};

SW_DESCRIBE_ENUM(Stat::StackType, ADDITIVE, MULTIPLICATIVE)

struct StatValue {
    static void Describe(TypeBuilder<StatValue>& type);

    std::shared_ptr<Stat> stat;
    double value = 0;
};

class StatReference : public BaseScriptableTypeReference<Stat> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

class StatDatabase : public BaseScriptableTypeDatabase<Stat> {
public:
    /// Distinct ones. Throws `ArgumentError` when fewer are registered.
    static std::vector<std::shared_ptr<Stat>> GetRandomStats(int count);
};

}  // namespace sw::KVT
