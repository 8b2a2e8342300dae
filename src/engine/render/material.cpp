/*
 * Gives access to a material's fields by name, through the same type description that lists them.
 * Getters and setters look the field up, check its type and then copy the value through the
 * field's callbacks. The keyword functions bypass this and work on one flag directly.
 */
#include "engine/render/material.h"

#include <fmt/core.h>

#include "base/type_builder.h"

namespace sw {
namespace {

// Compares the addresses of type descriptions, so the type must match exactly with no conversion:
// asking for "color" as a float throws just as an unknown name does. Read and Write rely on this
// check when they cast the untyped pointer to a Value.
template <class Value>
const Field& PropertyOf(std::string_view name) {
    const Field* field = TypeOf<Material>().FindField(name);
    if (!field || field->type != &ValueTypeOf<Value>()) {
        throw ArgumentError(fmt::format("A material has no {} '{}'.", ValueTypeOf<Value>().Name(), name));
    }
    return *field;
}

template <class Value>
Value Read(const Material& material, std::string_view name) {
    Value result{};
    PropertyOf<Value>(name).read(&material, [&](const void* value) { result = *static_cast<const Value*>(value); });
    return result;
}

template <class Value>
void Write(Material& material, std::string_view name, Value newValue) {
    PropertyOf<Value>(name).edit(&material, [&](void* value) { *static_cast<Value*>(value) = newValue; });
}

void CheckKeyword(std::string_view keyword) {
    if (keyword != "_EMISSION") throw ArgumentError(fmt::format("A material has no keyword '{}'.", keyword));
}

}  // namespace

// An alias has to belong to a field of the type that callers ask for: "_Clip" works with the float
// functions, "_Color" with the color ones.
void Material::Describe(TypeBuilder<Material>& type) {
    type.Base<Asset>();
    type.Field("color", &Material::color).Alias("_Color");
    type.Field("emission", &Material::emission).Alias("_EmissionColor");
    type.Field("clip", &Material::clip).Alias("_Clip");
    type.Field("reveal", &Material::reveal).Alias("_FullGlowDissolveFade");
    type.Field("texture", &Material::texture);
    type.Field("emits", &Material::emits);
    type.Field("gloss", &Material::gloss);
    type.Field("metal", &Material::metal);
    type.Field("rim", &Material::rim);
    type.Field("unlit", &Material::unlit);
    type.Field("additive", &Material::additive);
    type.Field("soft", &Material::soft);
    type.Field("transparent", &Material::transparent);
    type.Field("twoSided", &Material::twoSided);
}

// One shared instance, made at the first call and kept until the program ends.
const Material& Material::Default() {
    static const Material material;
    return material;
}

// Looks at the name alone, so true does not promise that GetFloat or GetColor will accept it;
// "texture" is found here, yet both throw for it.
bool Material::HasProperty(std::string_view property) const {
    return TypeOf<Material>().FindField(property) != nullptr;
}

float Material::GetFloat(std::string_view property) const {
    return Read<float>(*this, property);
}

void Material::SetFloat(std::string_view property, float value) {
    Write(*this, property, value);
}

Color Material::GetColor(std::string_view property) const {
    return Read<Color>(*this, property);
}

void Material::SetColor(std::string_view property, Color value) {
    Write(*this, property, value);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    CheckKeyword(keyword);
    return emits;
}

void Material::EnableKeyword(std::string_view keyword, bool enabled) {
    CheckKeyword(keyword);
    emits = enabled;
}

}  // namespace sw
