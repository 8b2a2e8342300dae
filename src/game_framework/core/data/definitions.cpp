#include "game_framework/core/data/definitions.h"

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

namespace sw {

constexpr std::size_t matrixNumbers = sizeof(Mat4) / sizeof(float);

std::string TextForm<Mat4>::Write(const Mat4& matrix) {
    return detail::WriteFloats({glm::value_ptr(matrix), matrixNumbers});
}

Mat4 TextForm<Mat4>::Read(std::string_view text) {
    Mat4 matrix;
    detail::ReadFloats(text, {glm::value_ptr(matrix), matrixNumbers});
    return matrix;
}

}  // namespace sw

namespace sw::KVT {

void BaseScriptableType::Describe(TypeBuilder<BaseScriptableType>& builder) {
    builder.Base<Asset, IJsonSerializable>();
    builder.Field("type", &BaseScriptableType::type);
}

Json BaseScriptableType::SerializeJSON() const {
    return Json::object();
}

void PositionData::Describe(TypeBuilder<PositionData>& type) {
    type.Field("localMatrix", &PositionData::localMatrix);
    type.Field("worldMatrix", &PositionData::worldMatrix);
}

void BaseVisualizedScriptableType::Describe(TypeBuilder<BaseVisualizedScriptableType>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("positionData", &BaseVisualizedScriptableType::positionData);
}

void BaseComponentType::Describe(TypeBuilder<BaseComponentType>& builder) {
    builder.Base<Component, IJsonSerializable>();
    builder.Field("type", &BaseComponentType::type);
}

Json BaseComponentType::SerializeJSON() const {
    return Json::object();
}

}  // namespace sw::KVT
