#pragma once

#include <memory>
#include <string_view>

#include "base/geometry.h"
#include "engine/assets/asset.h"
#include "engine/render/texture.h"

namespace sw {

/// How a surface looks. Sprites, text and lines take `color`, `additive`, `clip` and `reveal` from it.
class Material : public Asset {
public:
    static void Describe(TypeBuilder<Material>& type);

    /// For renderers without a material.
    static const Material& Default();

    /// By a field's name, or by "_Color", "_EmissionColor", "_Clip" or "_FullGlowDissolveFade".
    bool HasProperty(std::string_view property) const;
    /// These throw `ArgumentError` when there is no such property of that type.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

    /// The only keyword is "_EMISSION", which stands for `emits`; any other throws `ArgumentError`.
    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword, bool enabled = true);

    Color color;
    std::shared_ptr<Texture> texture;
    Color emission = Colors::black;
    bool emits = true;
    float gloss = 0.35f;
    float metal = 0;
    /// Light on the outline; alpha is its strength.
    Color rim{0.6f, 0.75f, 1, 0.3f};
    bool unlit = false;
    bool additive = false;
    /// Fades towards the outline, which makes a halo of a sphere or a tube.
    bool soft = false;
    /// Needed only for a texture's alpha.
    bool transparent = false;
    bool twoSided = false;
    /// The share of a tube or line that is drawn, from its start.
    float clip = 1;
    /// The share of a sprite that is drawn, from its centre.
    float reveal = 1;
};

}  // namespace sw
