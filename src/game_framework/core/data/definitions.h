#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game_framework/core/data/serialization.h"

namespace sw {

/// Sixteen numbers, column by column.
template <>
struct TextForm<Mat4> {
    static std::string Write(const Mat4& matrix);
    static Mat4 Read(std::string_view text);
};

}  // namespace sw

namespace sw::KVT {

/// Authored data with an id. Game state holds the id, through a `BaseScriptableTypeReference`.
class BaseScriptableType : public Asset, public IJsonSerializable {
public:
    static void Describe(TypeBuilder<BaseScriptableType>& builder);

    /// Runs on each copy that a registry's `CreateInstance` makes.
    virtual void OnInstanceInitialized() {}
    void DeserializeJSON(const Json&) override {}
    Json SerializeJSON() const override;

    std::string type;
};

/// Where one drawn copy of a mesh stands.
struct PositionData {
    static void Describe(TypeBuilder<PositionData>& type);

    /// Relative to the owner.
    Mat4 localMatrix;
    /// Of the owner.
    Mat4 worldMatrix;
};

class BaseVisualizedScriptableType : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<BaseVisualizedScriptableType>& builder);

    PositionData positionData;
};

/// A scene component with an id.
class BaseComponentType : public Component, public IJsonSerializable {
public:
    static void Describe(TypeBuilder<BaseComponentType>& builder);

    void DeserializeJSON(const Json&) override {}
    Json SerializeJSON() const override;

    std::string type;
};

}  // namespace sw::KVT
