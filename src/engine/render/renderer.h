#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_queue.h"
#include "engine/scene/component.h"

namespace sw {

/// The base of what shows an object in the world.
class Renderer : public Component, public Drawable {
public:
    static void Describe(TypeBuilder<Renderer>& type);

    /// Works on inactive objects too.
    virtual Bounds WorldBounds() const = 0;

    /// Makes it the only material.
    void SetMaterial(std::shared_ptr<Material> material);
    /// Replaces shared materials by copies that only this renderer has, the first time. Never empty.
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();
    Material& OwnMaterial() { return *OwnMaterials().front(); }

    /// One for each sub-mesh; the last one serves the rest.
    std::vector<std::shared_ptr<Material>> materials;
    /// Multiplies the material's.
    Color color;
    /// Among things that blend, higher is drawn later whatever the distance.
    int sortingOrder = 0;

protected:
    const Material& MaterialAt(int subMesh) const;

private:
    std::vector<Ref<Material>> owned;
};

class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;

    std::shared_ptr<Mesh> mesh;
    /// Adds to the material's.
    Color emission = Colors::black;
};

}  // namespace sw
